#pragma once

#include "proxy/Request.h"

namespace proxy {

/// Passes a posted login form on to the game, unless it carries the password itself. With the new
/// cookie it loads the state, runs automate.lua and starts compressing older turn logs; the
/// browser gets the game's cookie and redirect even when those fail.
Response handle_login(const Request& request);

Response reject_insecure_login();

}  // namespace proxy
