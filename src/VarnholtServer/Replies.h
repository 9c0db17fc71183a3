// What the browser is answered, and the banner that carries a message inside a page.
#pragma once

#include <string>
#include <string_view>

#include "Qor/Http/Message.h"

namespace VarnholtServer {

using Qor::Http::Response;

/// Status 200 with exactly these headers.
Response make_response(std::string body, Qor::Util::Headers headers = {});

/// Status 200; after `extra_headers` come those of an HTML page that must not be cached.
Response make_html_response(std::string body, Qor::Util::Headers extra_headers = {});

/// Status 500 with the failure's text in the red banner.
Response make_failure_response(const std::exception& failure);

/// Puts `text`, escaped, above the game's own content, or else in front of the page.
std::string add_page_banner(std::string_view colour, std::string_view text, std::string_view page);

inline std::string add_error_banner(std::string_view text, std::string_view page) {
  return add_page_banner("red", text, page);
}

}  // namespace VarnholtServer
