/*
 * Turns a finished page into the browser's reply. The printer script is handed the page together
 * with the connection record, so the state is stored both before and after it runs, and its text
 * becomes the body of the reply.
 */
#include "proxy/Finish.h"

#include <fmt/core.h>

#include "Logging/Logs.h"
#include "Qor/Command.h"

namespace proxy {
namespace {

using Logging::log_debug_msg;
using Text::print;

std::string printed_text(const Request& request, const Page& page) {
  const Platform::UtcTime start = Platform::current_time();
  auto text = Lua::run_printer_lua(script_host(request.conn),
                                   {request.uri, page, page_parameters(request, page)});
  Logging::logtime_interval("printing: " + print(request.uri), Platform::current_time(), start);
  if (text) return std::move(*text);
  // The banner goes onto the text the script was given, so the player still gets the page.
  return add_error_banner("printer.lua error: " + text.failure().text(), page.text);
}

}  // namespace

Response handlereq(const Request& request, const Page& page, Qor::Util::Headers extra_headers) {
  log_debug_msg(fmt::format("handlereq: got uri: {} | {} (from {}), size {}, params: {}",
                            page.uri.path(), page.uri.query(), print(request.uri), page.text.size(),
                            print(request.fields)));
  log_debug_msg(state_loaded(request.state()) ? "handlereq: saving state"
                                              : "handlereq: no state yet");
  Qor::storeState(request.conn);
  std::string body = printed_text(request, page);
  // Stored again because the script holds the record and may have changed the state since the
  // first save.
  Qor::storeState(request.conn);
  return make_html_response(std::move(body), std::move(extra_headers));
}

}  // namespace proxy
