/*
 * Decides how a page is obtained before handlereq finishes it. With a loaded state and automation
 * on, intercept.lua supplies the page and automate.lua may replace its text; otherwise it is
 * fetched plainly. Without a state, fights and choices go out under a warning and skip handlereq.
 * A script's reported error is put on the console and into the page, not thrown.
 */
#include "proxy/DefaultPath.h"

#include <fmt/core.h>

#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Qor/Info.h"
#include "Qor/Network.h"
#include "proxy/Finish.h"

namespace proxy {
namespace {

using Logging::console_line;
using Logging::log_debug_msg;
using Text::print;

std::string describe(const Request& request) {
  return fmt::format("{} [{}]", print(request.uri), print(request.allparams));
}

std::string report_in_page(std::string_view script, const Lua::ScriptError& error,
                           std::string_view page) {
  const std::string message = fmt::format("{} error: {}", script, error.text());
  console_line(message);
  return add_error_banner(message, page);
}

}  // namespace

Response default_page_handler(const Request& request) {
  log_debug_msg("page not specifically handled: " + print(request.uri));
  if (!state_loaded(request.state())) {
    console_line("meh, nolog handle");
    return reply_without_state(request);
  }
  const Page page =
      runs_automation(request.state()) ? run_intercept_and_automate(request) : plain_fetch(request);
  // Both are logged because the page's URI can differ from the one requested.
  log_debug_msg(fmt::format("handling: {}  <- {}", print(page.uri), describe(request)));
  return handlereq(request, page);
}

Page run_intercept_and_automate(const Request& request) {
  const Lua::Host host = script_host(request.conn);
  const std::string description = describe(request);

  log_debug_msg("run-intercept: " + description);
  // The method follows from whether there is a form, not from what the browser sent.
  auto page =
      Lua::run_intercept_lua(host, request.uri, request.allparams, request.fields ? "POST" : "GET");
  log_debug_msg("ran-intercept: " + description);
  if (!page) {
    // There is no page for automate.lua to work on, so it is skipped. The URI "/error" keeps later
    // steps from taking this for the page requested.
    return {report_in_page("intercept.lua", page.failure(), "{No page loaded.}"),
            Qor::mkuri("/error")};
  }

  log_debug_msg("run-automate: " + description);
  auto text = Lua::run_automate_lua(host, {request.uri, *page, request.allparams});
  log_debug_msg("ran-automate: " + description);
  // A failing automate.lua costs only its own changes: the intercepted text stays, with the banner
  // added. The new text is complete before it is assigned, so reading the old one as a view is
  // fine.
  page->text = text ? std::move(*text) : report_in_page("automate.lua", text.failure(), page->text);
  return std::move(*page);
}

Page plain_fetch(const Request& request) {
  Page page = Qor::fetch_processed(request, request.conn);
  log_step("return page", request);
  return page;
}

Response reply_without_state(const Request& request) {
  const Page page = plain_fetch(request);
  // The page that came back counts, since another request may have led to a fight.
  if (page.uri.path() == "/fight.php" || page.uri.path() == "/choice.php") {
    return make_html_response(add_error_banner("Error: varnholt can't read state!", page.text));
  }
  return handlereq(request, page);
}

Response require_state(const Request& request, const PathHandler& handler) {
  // `handler` can thus meet a login without a state and must not rely on one there.
  if (state_loaded(request.state()) || request.uri.path() == "/login.php") return handler(request);
  console_line(
      "Error: Can't read state! Don't log in for the first time in a day while in a fight or "
      "choice noncombat, and don't log in while in valhalla!");
  return reply_without_state(request);
}

bool check_pwd_field(const Request& request) {
  return Text::find_field(request.allparams, "pwd") == Qor::getSessionPwd(request.conn);
}

}  // namespace proxy
