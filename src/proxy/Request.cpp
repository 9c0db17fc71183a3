/*
 * Small helpers shared by the request handlers: they gather parameters, prepare the scripts' host,
 * renew the state and start side work.
 */
#include "proxy/Request.h"

#include <fmt/core.h>

#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Platform/Failure.h"
#include "Platform/Thread.h"
#include "Qor/Command.h"
#include "proxy/Addresses.h"

namespace proxy {

Text::Fields page_parameters(const PageRequest& request, const Page& page) {
  return Text::joined(Text::joined(decodeUriQuery(request.uri), decodeUriQuery(page.uri)),
                      request.fields);
}

Lua::Host script_host(const ConnRefT& conn) { return {conn, data_sources}; }

bool runs_automation(const State::StateMaps& state) {
  // Only the exact text "no" switches the scripts off; "No" would leave them on.
  return state_get(state, "character", "run automation scripts") != "no";
}

void reload_and_store_state(const ConnRefT& conn) {
  *conn.connStateRef = Qor::reloadState(conn);
  Qor::storeState(conn);
}

void start_in_background(std::function<void()> work) {
  try {
    // The work must own what it uses, because the caller's locals may be gone when it runs. If no
    // thread can be started, the work is dropped with a console line and the request goes on.
    Platform::spawn(std::move(work));
  } catch (const Platform::IoFailure& failure) {
    Logging::console_line(fmt::format("Background work is put off: {}", failure.what()));
  }
}

void log_step(std::string_view step, const PageRequest& request) {
  Logging::log_debug_msg(
      fmt::format("{}: {} [{}]", step, Text::print(request.uri), Text::print(request.fields)));
}

}  // namespace proxy
