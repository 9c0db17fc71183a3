// The way of an ordinary page, and the guards that stand before the special ones.
#pragma once

#include "proxy/Request.h"

namespace proxy {

Response default_page_handler(const Request& request);

/// The page from intercept.lua, after automate.lua. A failure of either becomes a banner.
Page run_intercept_and_automate(const Request& request);

/// The page through the page pipeline, without those two.
Page plain_fetch(const Request& request);

/// The plain page. A fight or a choice gets a warning, since nothing of it will be remembered.
Response reply_without_state(const Request& request);

/// Runs `handler` only with a state loaded, or for the login; else replies without state.
Response require_state(const Request& request, const PathHandler& handler);

/// Whether the request's first "pwd" is the session's, which a foreign page cannot know.
bool check_pwd_field(const Request& request);

inline Response invalid_pwd_reply() { return make_html_response("Invalid pwd field"); }

}  // namespace proxy
