/*
 * Builds turn-log records in two phases: setup_turn_log_data takes a snapshot before a page is
 * fetched, and a later call pairs it with the outcome. log_page_load and log_message_entry only
 * shape their own pairs; both end in log_turn_data, which adds the common ones, masks the values
 * and writes. The state at the time of writing, not the snapshot's, decides whether a record is
 * written and which file gets it.
 */
#include "LogParser/TurnLog.h"

#include "LogParser/LogFiles.h"
#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Qor/Command.h"
#include "Text/Mask.h"

namespace LogParser {
namespace {

using Platform::current_time;
using Platform::UtcTime;
using Qor::ConnRefT;
using Text::print;

std::string print_state(State::StateMaps state) {
  if (!state) return "Nothing";
  state->session.erase("pwd");
  return print(std::optional(state->as_tuple()));
}

// Concealed, the hash stays masked even after a script has changed the session's entry, and
// also where the snapshot before the fetch still held one that the state no longer does.
void conceal_hash(const State::StateMaps& state) {
  if (!state_loaded(state)) return;
  if (const auto hash = state_get(state, "session", "pwd")) Logging::conceal(*hash);
}

std::string print_masked(const Text::Uri& uri) { return Text::mask_secret_fields(print(uri)); }

}  // namespace

LogPre setup_turn_log_data(const ConnRefT& conn) {
  const UtcTime start = current_time();
  std::string status = conn.connApiStatus(conn);
  // Time and state are taken after the status call has returned, so lpTime does not mark the start
  // of the setup. The interval logged below does cover that call.
  LogPre pre{Platform::in_local_zone(current_time()), std::move(status), *conn.connStateRef};
  Logging::logtime_interval("setup turn log data", current_time(), start);
  return pre;
}

void log_page_load(const LogPre& pre, const Qor::Util::PageRequest& request,
                   const Qor::Util::Page& page, const ConnRefT& conn) {
  const UtcTime start = current_time();
  Text::Fields extra = {{"requested url", print_masked(request.uri)},
                        {"parameters", print(Text::mask_secret_fields(request.fields))},
                        {"retrieved url", print_masked(page.uri)}};
  extra.emplace_back("page text", print(page.text));
  log_turn_data("page load", pre, std::move(extra), conn);
  Logging::logtime_interval("log turn data: " + print(page.uri), current_time(), start);
}

void log_message_entry(std::string_view reason, const LogPre& pre, std::string_view message,
                       const ConnRefT& conn) {
  log_turn_data("message", pre, {{"message", print(message)}, {"reason", print(reason)}}, conn);
}

void log_turn_data(std::string_view type, const LogPre& pre, Text::Fields extra,
                   const ConnRefT& conn) {
  const auto [key, state] = Qor::getSessionKeyAndState(conn);
  if (!state_loaded(state)) return;
  const std::string name =
      log_name(session_value(state, "character"), session_value(state, "ascension number"));

  // "status" and "state" show the snapshot, while "session id" pairs the session key with the
  // state at the time of writing.
  Text::Fields record = {{"time", print(pre.lpTime)},
                         {"type", print(type)},
                         {"status", print(pre.lpStatus)},
                         {"state", print_state(pre.lpState)},
                         {"session id", "(" + print(key) + "," + print_state(state) + ")"}};
  std::ranges::move(extra, std::back_inserter(record));
  // Both hashes must be known before the loop, since mask_concealed replaces only what has been
  // concealed by then. write_log_entry does not mask the record itself.
  conceal_hash(pre.lpState);
  conceal_hash(state);
  for (auto& pair : record) pair.second = Logging::mask_concealed(std::move(pair.second));
  Logging::write_log_entry(true, name + plain_ending, print(record));
}

}  // namespace LogParser
