/*
 * Checks the log writers: their line formats, the timing of retrievals, what happens when a file
 * cannot be written, and the masking of secrets. Each test runs in its own directory and reads the
 * files back, with changing stamps and figures replaced by timeless(). Many lines are expected
 * twice, in their own log and in the debug log.
 */
#include <regex>

#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Platform/Failure.h"
#include "Text/Form.h"
#include "support/Test.h"

namespace Logging {
namespace {

using namespace std::chrono_literals;
using Logs = InSandbox;

/// With "T" for each time stamp and "N" for each figure of eight columns.
std::string timeless(const std::string& file) {
  const std::string text =
      std::regex_replace(read_file(file), std::regex(R"(\[\d{4}-[-\d :.UTC]{30}\])"), "[T]");
  // The closing bracket is left out of the match so that "[Nms load]" works too. Six columns must
  // precede the point: "[    12.3ms" is replaced, while the narrower "[    1.5ms" of an interval
  // stays.
  return std::regex_replace(text, std::regex(R"(\[[ \d]{6}\.\dms)"), "[Nms");
}

TEST_F(Logs, HaveTheirLineFormats) {
  const Platform::UtcTime start = Platform::current_time();
  lua_log_line("script", 12340us);
  // The end comes first, then the start. With both given the figure is exactly 1.5 ms, whatever
  // the clock does.
  logtime_interval("step", start + 1500us, start);
  logtime_url("request", Text::Uri::parse("/a").value());
  logtime_msg("note");
  log_file_retrieval("proxy:/a", Text::FormFields());

  EXPECT_EQ(read_file("lua-log.txt"), "[    12.3ms] script\n");
  EXPECT_EQ(read_file("timing-log.txt"), "  [    1.5ms] step\nrequest: /a\nnote\n");
  EXPECT_EQ(read_file("files-downloaded.txt"), "\"proxy:/a\"  Nothing\n");
  EXPECT_EQ(timeless("debug-log.txt"),
            "[T] lua-log: [Nms] script\n[T] logtime interval: step [    1.5ms]\n"
            "[T] logtime url: /a\n[T] logtime msg: note\n[T] retrieve file: \"proxy:/a\"\n");
}

TEST_F(Logs, TimeRetrievalsFromTheLastOneThatSucceeded) {
  // One timer serves all three calls. The failed /a does not set it, so /b still reports "start";
  // only after /b has succeeded does /c show a waiting time.
  const RetrievalTimer last;
  const auto fail = []() -> int { throw std::runtime_error("refused"); };
  // The exception passes through unchanged, and no "load" line is written for it.
  EXPECT_THROW(log_retrieval("/a", last, fail), std::runtime_error);
  EXPECT_EQ(log_retrieval("/b", last, [] { return 2; }), 2);
  log_retrieval("/c", last, [] { return 3; });

  EXPECT_EQ(timeless("http-log.txt"),
            "[          start]   ... doing /a\n[          start]   ... doing /b\n[Nms load] /b\n"
            "[Nms wait]   ... doing /c\n[Nms load] /c\n");
  EXPECT_THAT(timeless("debug-log.txt"),
              EndsWith("[T] log-retrieval/start: /c\n"
                       "[T] lua-log: [Nms] [Nms wait]   ... doing /c\n"
                       "[T] log-retrieval/action: [Nms wait]   ... doing /c\n"
                       "[T] lua-log: [Nms] [Nms load] /c\n"
                       "[T] log-retrieval/done: [Nms load] /c\n"));
}

TEST_F(Logs, ThatCannotBeWrittenCostOnlyALineUnlessTheyAreThePlayers) {
  const std::pair<std::string, std::string> logs[] = {
      {"debug-log.txt", "log_debug_msg"},
      {"lua-log.txt", "lua_log_line"},
      {"http-log.txt", "log_retrieval"},
      {"timing-log.txt", "log_timing_line"},
      {"files-downloaded.txt", "log_file_retrieval"}};
  // A directory under the log's name makes opening the file fail, whatever rights the user has.
  for (const auto& [file, writer] : logs) std::filesystem::create_directory(file);
  const std::string console = console_of([] {
    // The result of the retrieval must arrive even though its log lines are lost.
    EXPECT_EQ(log_retrieval("/a", {}, [] { return "page"s; }), "page");
    logtime_msg("note");
    log_file_retrieval("/a", true);
  });
  for (const auto& [file, writer] : logs) {
    EXPECT_THAT(console, HasSubstr(writer + " error:" + file));
  }

  // With false the file goes one level above the turn logs; with true it goes among them, and a
  // failed write throws.
  write_log_entry(false, "plain", "line");
  EXPECT_EQ(read_file(turn_log_path("../plain")), "line\n");
  std::filesystem::create_directory(turn_log_path("blocked"));
  EXPECT_THROW(write_log_entry(true, "blocked", "line"), Platform::IoFailure);
}

TEST_F(Logs, OfThePlayerRecoverFromAKillInMidLine) {
  // A last line without a newline is taken as cut short and is replaced by the next entry. The
  // empty case has nothing but the fragment.
  for (const std::string whole : {"", "first\n"}) {
    write_file(turn_log_path("log"), whole + "cut sho");
    write_log_entry(true, "log", "next");
    EXPECT_EQ(read_file(turn_log_path("log")), whole + "next\n");
  }
}

TEST_F(Logs, AndTheConsoleShowNoSecret) {
  // Registers a bare value, which is then masked even with no telling key before it, as in "var
  // hash".
  conceal("5f4d5f4d5f4d");
  // The other two are found by their keys, one in a query and one in a printed pair.
  const std::string line = R"(/a?pwd=1 [("response","2")] var hash = 5f4d5f4d5f4d)";
  const std::string shown = R"(/a?pwd=*** [("response","***")] var hash = ***)"
                            "\n";
  EXPECT_EQ(console_of([&] { console_line(line); }), shown);
  logtime_msg(line);
  EXPECT_EQ(read_file("timing-log.txt"), shown);
  EXPECT_THAT(read_file("debug-log.txt"), EndsWith(shown));
}

}  // namespace
}  // namespace Logging
