/*
 * Runs a page through fetch, turn log and script, and builds the connection record that makes page
 * requests take this path. The record carries the functions to use, so process_page fetches
 * through whatever conn.connFetchPages holds. The order matters: the turn log compares against
 * data taken before the fetch, and it is given the page before the script rewrites it.
 */
#include "proxy/ProcessPage.h"

#include <fmt/core.h>

#include "LogParser/TurnLog.h"
#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Qor/Command.h"
#include "proxy/Fetch.h"

namespace proxy {
namespace {

using Logging::console_line;
using Logging::logtime_interval;
using Platform::current_time;
using Platform::UtcTime;

/// Absent when the game does not give its status just now, as before a login.
std::optional<LogParser::LogPre> take_preamble(const ConnRefT& conn) {
  // Only these two failures mean "no preamble"; any other exception passes through and ends the
  // page.
  try {
    return LogParser::setup_turn_log_data(conn);
  } catch (const Qor::NotLoggedInException& failure) {
    console_line(fmt::format("setup logdata not logged in exception: {}", failure.what()));
  } catch (const Qor::GetMismatchException& failure) {
    console_line(fmt::format("setup logdata mismatch exception: {}", failure.what()));
  }
  return std::nullopt;
}

Page fetch_page(const ConnRefT& conn, const PageRequest& request) {
  const UtcTime start = current_time();
  Logging::log_file_retrieval(request.uri, request.fields);
  Page page = Qor::fetch_one(conn.connFetchPages, request, conn);
  logtime_interval("fetchpage: " + Text::print(request.uri), current_time(), start);
  return page;
}

std::string processed_text(const ConnRefT& conn, const PageRequest& request, const Page& page) {
  const UtcTime start = current_time();
  auto text = Lua::run_process_page_lua(script_host(conn),
                                        {request.uri, page, page_parameters(request, page)});
  logtime_interval("processed: " + Text::print(request.uri), current_time(), start);
  if (text) return std::move(*text);
  console_line("Error processing page: " + text.failure().text());
  return add_error_banner("process-page.lua error: " + text.failure().text(), page.text);
}

}  // namespace

Qor::Util::PageOutcome process_page(const ConnRefT& conn, const PageRequest& request) {
  log_step("process page", request);
  // Must come before the fetch, which may itself change the character's status.
  const auto preamble = take_preamble(conn);
  Page page = fetch_page(conn, request);
  // Without a preamble the page is still processed, but leaves no record in the turn log.
  if (preamble) LogParser::log_page_load(*preamble, request, page, conn);
  page.text = processed_text(conn, request, page);
  log_step("process-savestate", request);
  // Reached after a script failure as well, since processed_text turns that into a banner instead
  // of throwing.
  Qor::storeState(conn);
  log_step("processed", request);
  return page;
}

ConnRefT page_record(const SessionHandle& session) {
  // Starts from the fast record and replaces the functions that differ. Both fetches write to the
  // HTTP log, but only connFetchPages asks for a fresh status afterwards.
  ConnRefT conn = fast_record(session);
  conn.connProcessPage = process_page;
  conn.connFetchPages = fetch_and_refresh_status(logged_fetch);
  conn.connFetchPagesRaw = logged_fetch;
  conn.connApiStatus = cached_api_status;
  return conn;
}

}  // namespace proxy
