// The log files. Each line is one open, append and close, so any thread may log at any time.
//
// The five diagnostic logs lie in the working directory. Their lines are masked (Console.h), and
// a line that cannot be written costs only an error line on the console.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "Platform/Cell.h"
#include "Platform/Clock.h"
#include "Text/Print.h"

namespace Logging {

// debug-log.txt. The other logs leave a companion line here.

void log_debug_msg(std::string_view message);

// lua-log.txt

void lua_log_line(std::string_view label, Platform::Duration taken = {});

/// Logs how long `action` took and returns its result. Logs nothing when it throws.
template <std::invocable Action>
auto lua_log_line(std::string_view label, Action action) {
  const Platform::UtcTime start = Platform::current_time();
  auto result = action();
  lua_log_line(label, Platform::current_time() - start);
  return result;
}

// http-log.txt

/// When a session's last logged retrieval ended.
using RetrievalTimer = Platform::Cell<Platform::UtcTime>;

namespace detail {
Platform::UtcTime log_retrieval_start(std::string_view description, const RetrievalTimer& last);
void log_retrieval_end(std::string_view description, const RetrievalTimer& last,
                       Platform::UtcTime start);
}  // namespace detail

/// Runs `action` between a line for the wait before it and a line for its own time.
/// When it throws, there is no second line and `last` stays as it is.
template <std::invocable Action>
auto log_retrieval(std::string_view description, const RetrievalTimer& last, Action action) {
  const Platform::UtcTime start = detail::log_retrieval_start(description, last);
  auto result = action();
  detail::log_retrieval_end(description, last, start);
  return result;
}

// timing-log.txt

void log_timing_line(std::string_view debug_message, std::string line);
void logtime_msg(const std::string& message);
void logtime_interval(std::string_view label, Platform::UtcTime end, Platform::UtcTime start);

void logtime_url(const std::string& label, const auto& url) {
  const std::string printed = Text::print(url);
  log_timing_line("logtime url: " + printed, label + ": " + printed);
}

// files-downloaded.txt

namespace detail {
void log_printed_retrieval(const std::string& url, const std::string& fields);
}

void log_file_retrieval(const auto& url, const auto& fields) {
  detail::log_printed_retrieval(Text::print(url), Text::print(fields));
}

// The player's own logs. These two write `line` as it is, and throw IoFailure.

/// Appends to a file of the data directory of kind "detailed log" or "log".
void write_log_entry(bool detailed, const std::string& file_name, std::string_view line);

void append_log_line(const std::string& path, std::string_view line);

}  // namespace Logging
