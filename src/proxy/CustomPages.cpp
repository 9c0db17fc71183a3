/*
 * Answers the proxy's own pages. The two that can change something compare the pwd field first and
 * then work on a made-up page under the request's URI, which gives the scripts and handlereq
 * something to start from.
 */
#include "proxy/CustomPages.h"

#include "LogParser/Pages.h"
#include "Logging/Console.h"
#include "Qor/Command.h"
#include "Text/Escape.h"
#include "Text/Match.h"
#include "proxy/DefaultPath.h"
#include "proxy/Finish.h"

namespace proxy {
namespace {

using Logging::console_line;

Page empty_page(const Request& request) { return {"Empty page.", request.uri}; }

void apply_settings_action(const Request& request) {
  const auto parameter = [&](const char* name) {
    return Text::find_field(request.allparams, name);
  };
  const auto action = parameter("action");
  if (!action) return;
  if (action != "set state") {
    // The state stays as it was, and the settings page is still drawn by the caller.
    return console_line("Custom settings action not recognized: " + Text::print(action));
  }

  const auto stateset = parameter("stateset");
  const auto name = parameter("name");
  const auto value = parameter("value");
  // All three are needed; with one missing, nothing is changed.
  if (!stateset || !name || !value) return;
  state_set_or_unset(request.state(), *stateset, std::string(*name), std::string(*value));
}

}  // namespace

Response handle_custom_automate_page(const Request& request) {
  if (!check_pwd_field(request)) return invalid_pwd_reply();
  const auto text = Lua::run_automate_lua(script_host(request.conn),
                                          {request.uri, empty_page(request), request.allparams});
  // Stored before the result is looked at, so what a script changed before it failed is kept as
  // well.
  Qor::storeState(request.conn);
  if (text) return make_html_response("OK.");

  const std::string error = Text::print(std::tie(text.failure().message, text.failure().traceback));
  console_line("automate.lua error: " + error);
  // The console gets the plain text, but the page needs it escaped.
  return make_html_response("Error: " + Text::escape_html(error));
}

Response handle_custom_settings(const Request& request) {
  if (!check_pwd_field(request)) return invalid_pwd_reply();
  apply_settings_action(request);
  return handlereq(request, empty_page(request));
}

Response handle_custom_logs(const Request& request) {
  // The name ends before the first full stop: "?which=12.txt" gives "12".
  return make_html_response(
      LogParser::custom_logs_page(Text::only_group("which=([^.]+)", request.uri.query())));
}

}  // namespace proxy
