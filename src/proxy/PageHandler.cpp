/*
 * Takes a page request from its arrival to the handler that answers it. Each request gets its own
 * connection record, into which the stored state is loaded before dispatch, because the choice of
 * handler and the handlers themselves work on that record. Paths in the table go to their own
 * handlers by way of require_state, all others to the default handler.
 */
#include "proxy/PageHandler.h"

#include <fmt/core.h>

#include <map>

#include "HardcodedGameStuff/Refresh.h"
#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Qor/Command.h"
#include "proxy/Addresses.h"
#include "proxy/Afterlife.h"
#include "proxy/Chat.h"
#include "proxy/CustomPages.h"
#include "proxy/DefaultPath.h"
#include "proxy/Login.h"
#include "proxy/ProcessPage.h"
#include "proxy/SettingsCopy.h"

namespace proxy {
namespace {

using Text::print;

// Paths are compared whole, so "/custom-logs/" would not match. The keys are views of literals,
// which last as long as the program.
const std::map<std::string_view, PathHandler> special_paths = {
    {"/custom-automate-page", handle_custom_automate_page},
    {"/custom-load-settings", handle_custom_load_settings},
    {"/custom-logs", handle_custom_logs},
    {"/custom-settings", handle_custom_settings},
    {"/custom-store-settings", handle_custom_store_settings},
    {"/login.php", handle_login},
    {"/submitnewchat.php", handle_chat_command},
    {"/valhalla.php", handle_valhalla}};

void load_state(const Request& request) {
  const Platform::UtcTime start = Platform::current_time();
  try {
    // When loading throws, the assignment does not happen and the state cell stays as page_record
    // left it.
    request.state() = Qor::loadStoredState(request.conn);
  } catch (const std::exception& failure) {
    Logging::console_line(fmt::format("loadstate exception: {}", failure.what()));
  }
  Logging::logtime_interval("loadstate: " + print(request.uri), Platform::current_time(), start);
}

}  // namespace

Response proxy_handler(const PageRequest& page, const SessionHandle& session) {
  log_step("proxy handler", page);
  // Runs beside the request, so a slow download does not hold up the page; this page may still be
  // served with the older tables.
  start_in_background([] { HardcodedGameStuff::update_data_files_if_needed(data_sources); });
  const Request request{page, page_record(session),
                        Text::joined(decodeUriQuery(page.uri), page.fields)};
  load_state(request);
  Logging::log_debug_msg(fmt::format("proxy handler: state{{{}}}, allparams [{}]",
                                     print(state_loaded(request.state())),
                                     print(request.allparams)));
  return dispatch_special_path(request);
}

Response dispatch_special_path(const Request& request) {
  const auto special = special_paths.find(request.uri.path());
  // A login request without a body only asks for the form, which is an ordinary page; one with a
  // body is a login attempt.
  const bool asks_for_login_form = request.uri.path() == "/login.php" && !request.fields;
  if (special == special_paths.end() || asks_for_login_form) return default_page_handler(request);
  return require_state(request, special->second);
}

}  // namespace proxy
