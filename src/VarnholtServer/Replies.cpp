/*
 * Builds the replies in layers: the failure reply is an HTML reply, and that is a plain one with
 * two more headers. The banner works on finished page text and copes with an empty page, which the
 * failure reply relies on.
 */
#include "VarnholtServer/Replies.h"

#include <fmt/core.h>

#include "Text/Escape.h"
#include "Text/Match.h"

namespace VarnholtServer {

Response make_response(std::string body, Qor::Util::Headers headers) {
  return {200, "", std::move(headers), std::move(body)};
}

Response make_html_response(std::string body, Qor::Util::Headers extra_headers) {
  extra_headers.push_back({"Content-Type", "text/html; charset=UTF-8"});
  extra_headers.push_back({"Cache-Control", "no-cache"});
  return make_response(std::move(body), std::move(extra_headers));
}

Response make_failure_response(const std::exception& failure) {
  Response response = make_html_response(add_error_banner(failure.what(), ""));
  // Set last, since the functions beneath always give 200.
  response.status = 500;
  return response;
}

std::string add_page_banner(std::string_view colour, std::string_view text, std::string_view page) {
  const std::string banner =
      fmt::format(R"(<pre style="color: {}">{}</pre>)", colour, Text::escape_html(text));
  // Only the first group is used. Its length marks where the game's table begins, so the banner
  // goes in there and the rest of the page follows unchanged.
  const auto parts = Text::only_match(
      "^(.+)(<div style='overflow: auto'><center><table)(.+)(</body></html>)(.*)$", page);
  if (!parts) return fmt::format("{}{}", banner, page);
  return fmt::format("{}<center><table width=95%><tr><td>{}</td></tr></table></center><br>{}",
                     parts->front(), banner, page.substr(parts->front().size()));
}

}  // namespace VarnholtServer
