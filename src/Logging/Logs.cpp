/*
 * Formats log lines and appends them to files, with two ways of failing. The diagnostic writers go
 * through DiagnosticLog::append, which masks the line and catches a failed write, while
 * write_log_entry calls append_log_line directly and lets the exception reach its caller. Writers
 * for the other logs call log_debug_msg as well, so one event can leave lines in several files.
 */
#include "Logging/Logs.h"

#include <fmt/core.h>

#include <exception>

#include "Logging/Console.h"
#include "Platform/Environment.h"
#include "Platform/Files.h"

namespace Logging {
namespace {

using Platform::current_time;
using Platform::UtcTime;

struct DiagnosticLog {
  std::string file;
  std::string_view writer;

  void append(std::string line) const {
    try {
      append_log_line(file, masked(std::move(line)));
    } catch (const std::exception& failure) {
      // Reported on the console rather than through log_debug_msg, which would come back to this
      // function and could fail again in the same way.
      console_line(fmt::format("{} error:{}", writer, failure.what()));
    }
  }
};

const DiagnosticLog debug_log{"debug-log.txt", "log_debug_msg"};
const DiagnosticLog lua_log{"lua-log.txt", "lua_log_line"};
const DiagnosticLog http_log{"http-log.txt", "log_retrieval"};
const DiagnosticLog timing_log{"timing-log.txt", "log_timing_line"};
const DiagnosticLog download_log{"files-downloaded.txt", "log_file_retrieval"};

double milliseconds(Platform::Duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

void log_retrieval_step(std::string_view step, const std::string& line) {
  http_log.append(line);
  // lua_log_line writes a debug line of its own, so each step leaves two lines in the debug log,
  // one marked "lua-log" and one "log-retrieval".
  lua_log_line(line);
  log_debug_msg(fmt::format("log-retrieval/{}: {}", step, line));
}

}  // namespace

void log_debug_msg(std::string_view message) {
  constexpr std::size_t time_width = 35;
  std::string line = "[";
  line.reserve(time_width + message.size() + 3);
  Text::print_to(line, current_time());
  if (line.size() < 1 + time_width) line.resize(1 + time_width, ' ');
  debug_log.append(std::move(line.append("] ").append(message)));
}

void lua_log_line(std::string_view label, Platform::Duration taken) {
  std::string line = fmt::format("[{:8.1f}ms] {}", milliseconds(taken), label);
  log_debug_msg("lua-log: " + line);
  lua_log.append(std::move(line));
}

UtcTime detail::log_retrieval_start(std::string_view description, const RetrievalTimer& last) {
  log_debug_msg(fmt::format("log-retrieval/start: {}", description));
  const UtcTime start = current_time();
  const std::optional<UtcTime> last_end = last.get();
  // Both forms are 15 characters wide for waits below 1,000,000 ms, which keeps the descriptions
  // aligned.
  const std::string wait =
      last_end ? fmt::format("{:8.1f}ms wait", milliseconds(start - *last_end)) : "          start";
  log_retrieval_step("action", fmt::format("[{}]   ... doing {}", wait, description));
  return start;
}

void detail::log_retrieval_end(std::string_view description, const RetrievalTimer& last,
                               UtcTime start) {
  const UtcTime end = current_time();
  // The end is taken before the lines below are written, so the time spent writing them counts
  // towards the next wait, not this load.
  last.set(end);
  log_retrieval_step("done",
                     fmt::format("[{:8.1f}ms load] {}", milliseconds(end - start), description));
}

void log_timing_line(std::string_view debug_message, std::string line) {
  log_debug_msg(debug_message);
  timing_log.append(std::move(line));
}

void logtime_msg(const std::string& message) {
  log_timing_line("logtime msg: " + message, message);
}

void logtime_interval(std::string_view label, UtcTime end, UtcTime start) {
  const std::string taken = fmt::format("[{:7.1f}ms]", milliseconds(end - start));
  log_timing_line(fmt::format("logtime interval: {} {}", label, taken),
                  fmt::format("  {} {}", taken, label));
}

void detail::log_printed_retrieval(const std::string& url, const std::string& fields) {
  log_debug_msg("retrieve file: " + url);
  download_log.append(url + "  " + fields);
}

void write_log_entry(bool detailed, const std::string& file_name, std::string_view line) {
  log_debug_msg("writing log: " + file_name);
  const std::string path = Platform::getDataFilePath(detailed ? "detailed log" : "log", file_name);
  Platform::drop_unfinished_line(path);  // Else it would spoil this record, and the summary.
  append_log_line(path, line);
}

void append_log_line(const std::string& path, std::string_view line) {
  Platform::append_line(path, line);
}

}  // namespace Logging
