/*
 * Exercises the life of turn logs on disk: listing them as a page, showing one, compressing those
 * of earlier ascensions and restoring them. The tests put small files in the log directory through
 * write_logs, call one operation, then compare the page, the console text or the directory that is
 * left. Compression is also run from two threads at once and with writes that fail.
 */
#include <cstdlib>
#include <random>
#include <thread>

#include "LogParser/Bytes.h"
#include "LogParser/Compression.h"
#include "LogParser/Pages.h"
#include "support/Test.h"

namespace LogParser {
namespace {

using LogFiles = InSandbox;

void write_logs(std::initializer_list<std::string> names, const std::string& text = "[]\n") {
  for (const std::string& name : names) write_file(turn_log_path(name), text);
}

TEST_F(LogFiles, AreListedByCharacterWithTheLatestFirst) {
  EXPECT_EQ(custom_logs_page(std::nullopt), "<html><table>\n</table></html>");
  // The last three names but one group fall outside the name-number pattern and are not listed.
  // Numbers compare by value, so 10 comes before 2, and 007 is shown as 7. The name is escaped
  // once for HTML and once for the link, where even dots are encoded.
  write_logs({"Ann-2-detailed.txt", "Ann-10-detailed.txt.bz2", "<b-007-detailed.txt", "notes.txt",
              "Ann-3-detailed_txt", "compressing-1.tmp", "..-4-detailed.txt"});
  EXPECT_EQ(
      custom_logs_page(std::nullopt),
      "<html><table>\n<tr><td>..</td><td><a href=\"custom-logs?which=%2E%2E-4\">4</a></td></tr>\n"
      "<tr><td>&lt;b</td><td><a href=\"custom-logs?which=%3Cb-7\">7</a></td></tr>\n"
      "<tr><td>Ann</td><td><small><a href=\"custom-logs?which=Ann-10\">10</a></small>, "
      "<a href=\"custom-logs?which=Ann-2\">2</a></td></tr>\n</table></html>");

  // With both forms on disk each gets its own link; their order is left open.
  write_logs({"Ann-10-detailed.txt"});
  const std::string plain = "<a href=\"custom-logs?which=Ann-10\">10</a>";
  const std::string small = "<small>" + plain + "</small>";
  EXPECT_THAT(custom_logs_page(std::nullopt),
              testing::AnyOf(HasSubstr("<td>" + plain + ", " + small + ", <a"),
                             HasSubstr("<td>" + small + ", " + plain + ", <a")));
}

TEST_F(LogFiles, AreShownOnlyFromTheirOwnDirectory) {
  // The second file lies one level above the log directory, so it exists but must stay out of
  // reach.
  write_logs({"Ann-1-detailed.txt", "../Ann-2-detailed.txt", "Ann-detailed.txt",
              "a%2Fb-1-detailed.txt", "..-4-detailed.txt", "Bob-007-detailed.txt"});
  // The parameter is decoded once: "a%252Fb-1" becomes "a%2Fb-1", which is the name on disk.
  for (const char* which : {"Ann-1", "a%252Fb-1", "%2E%2E-4"}) {
    EXPECT_EQ(custom_logs_page(which), "<html><pre></pre></html>");
  }
  // The encoded zero byte would end a C path right after "Ann-1-detailed.txt", a file that exists,
  // so it must not be passed on as it is.
  for (const std::string which : {"Ann-3", "Ann", "../Ann-2", "%2E%2E%2FAnn-2", "a%2Fb-1",
                                  "Ann-1-detailed%2Etxt%00-1", "Bob-7"}) {
    EXPECT_THAT(failure_of([&] { custom_logs_page(which); }), EndsWith("No such file or directory"))
        << which;
  }
}

TEST_F(LogFiles, AreShownFromTheCompressedFormWhichMustBeWhole) {
  write_logs({"Ann-1-detailed.txt"}, "[]\n[]\n");
  compress_old_logs("Ann", 2);
  // Spoiling the plain file proves that the compressed one is read when both exist.
  write_logs({"Ann-1-detailed.txt"}, "damaged");
  const std::string whole = read_file(turn_log_path("Ann-1-detailed.txt.bz2"));
  // Two bzip2 streams in a row are valid and decode to both texts, hence 2 + 2 = 4 records.
  write_logs({"Ann-1-detailed.txt.bz2"}, whole + whole);
  EXPECT_THAT(console_of([] { custom_logs_page("Ann-1"); }), HasSubstr("parsed length: 4\n"));

  // A missing last byte, a surplus byte, text that is not bzip2 and an empty file all count as
  // damage.
  for (const std::string& broken :
       {whole.substr(0, whole.size() - 1), whole + "x", "plain"s, ""s}) {
    write_logs({"Ann-1-detailed.txt.bz2"}, broken);
    EXPECT_THAT(failure_of([] { custom_logs_page("Ann-1"); }), EndsWith(".bz2 is damaged)"));
  }
}

TEST_F(LogFiles, OfEarlierAscensionsAreCompressed) {
  write_logs(
      {"Ann-1-detailed.txt", "Ann-3-detailed.txt", "Ann-3-detailed.txt.bz2", "Ann-10-detailed.txt",
       "Ann-11-detailed.txt", "Bob-1-detailed.txt", "compressing-77.tmp"},
      "");
  // Only numbers below the current one are compressed, so with these values even Ann-1 stays as it
  // is and nothing is printed.
  for (const int current : {1, 0, -3}) {
    EXPECT_EQ(console_of([&] { compress_old_logs("Ann", current); }), "") << current;
  }
  const auto lines_for = [](const std::string& path) {
    return "compressing " + path + "\ncompressed " + path + "\ncompression ok, removing file " +
           path + "\n";
  };
  // Logs are taken in numeric order: 1, 3, 10. An existing compressed file is not overwritten; log
  // 3 is reported and the run goes on.
  EXPECT_EQ(console_of([] { compress_old_logs("Ann", 11); }),
            lines_for(turn_log_path("Ann-1-detailed.txt")) + "Error: \"" +
                turn_log_path("Ann-3-detailed.txt.bz2") + "\" already exists.\n" +
                lines_for(turn_log_path("Ann-10-detailed.txt")));
  // The leftover "compressing-77.tmp" is gone, while the current log 11 and the other character's
  // log are untouched.
  EXPECT_THAT(
      files_in(turn_log_path()),
      ElementsAre("Ann-1-detailed.txt.bz2", "Ann-10-detailed.txt.bz2", "Ann-11-detailed.txt",
                  "Ann-3-detailed.txt", "Ann-3-detailed.txt.bz2", "Bob-1-detailed.txt"));
}

TEST_F(LogFiles, AreRestoredByTheBzip2CommandAlsoAfterRunsSideBySide) {
  // The text is longer than the 900,000 bytes a bzip2 block can hold, so it needs more than one
  // block. The generator has its default seed and gives the same bytes each run.
  std::string log(1'200'000, ' ');
  std::ranges::generate(
      log, [random = std::minstd_rand()]() mutable { return static_cast<char>(random()); });
  write_logs({"a%2Fb-1-detailed.txt"}, log);
  EXPECT_THAT(console_of([] {
                // A number of 31 digits checks that ascensions are not squeezed into a machine
                // integer.
                const auto run = [] { compress_old_logs("a/b", pow(Text::Integer(10), 30)); };
                // Both runs compete for one log, yet the pattern allows a single set of messages.
                // The thread is joined as the lambda ends, before the console text is compared.
                const std::jthread other(run);
                run();
              }),
              MatchesRegex("compressing[^\n]*\ncompressed[^\n]*\ncompression ok[^\n]*\n"));
  // The closing quote is passed as part of the file name so that it ends up at the end of the
  // shell word.
  ASSERT_EQ(std::system(("bzip2 -d '" + turn_log_path("a%2Fb-1-detailed.txt.bz2'")).c_str()), 0);
  EXPECT_TRUE(read_file(turn_log_path("a%2Fb-1-detailed.txt")) == log);
}

TEST_F(LogFiles, StayPlainAndAloneWhenTheirCompressionFails) {
  write_logs({"Ann-1-detailed.txt"});
  // A failed write must reach the caller and leave neither a partial result nor a temporary file
  // behind.
  with_full_disk(10, [] { EXPECT_THROW(compress_old_logs("Ann", 2), Platform::IoFailure); });
  EXPECT_THAT(files_in(turn_log_path()), ElementsAre("Ann-1-detailed.txt"));
}

TEST(Bytes, AreTheSameOnlyToTheLastOne) {
  for (const std::string_view other : {"abc", "abd", "ab", "abcd"}) {
    TextBytes first("abc");
    TextBytes second(other);
    EXPECT_EQ(same_bytes(first, second), other == "abc") << other;
  }
}

}  // namespace
}  // namespace LogParser
