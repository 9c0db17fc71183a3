/*
 * Tests the refresh of the data files against a local game server: when an update is due, what it
 * writes, where it turns when a source fails, and what remains when the mirror fails too. Time is
 * a fixed moment passed to the update, so ages come out exactly, while the limits on silent
 * servers run in real time. Most checks compare the console output, which is empty when no update
 * is due, together with the files left in the sandbox.
 */
#include <fmt/core.h>

#include <thread>

#include "HardcodedGameStuff/Cache.h"
#include "HardcodedGameStuff/Refresh.h"
#include "HardcodedGameStuff/VersionCheck.h"
#include "support/ScriptedPeer.h"
#include "support/Socket.h"
#include "support/Test.h"
#include "support/TestGame.h"

namespace HardcodedGameStuff {
namespace {

using namespace std::chrono;

// 06:00 UTC on 5 April 2013; the ages and the literal stamps below are counted from here.
const Platform::UtcTime now = sys_days(2013y / 4 / 5) + 6h;
const std::string mirror = "/varnholt/files/data-mirror/";

// The expected stamp in WritesAllFiveTablesAndBothStamps spells this version out again, so the two
// must change together.
const std::string this_version = "varnholt/2.11.1-invasion";

// A positive age lies before now, a negative one in the future.
std::string stamp(Platform::Duration age, const std::string& version = this_version) {
  return Text::print(std::pair(version, now - age));
}

/// To the picosecond, as no stamp of ours is written.
std::string fine_stamp(const std::string& time, const std::string& version = this_version) {
  return "(" + Text::print(version) + "," + time + " UTC)";
}

class Refresh : public InSandbox {
 protected:
  std::string check() {
    return console_of([&] { update_data_files(sources, now); });
  }

  TestGame game;
  DataSources sources = game.data_sources();
};

TEST_F(Refresh, WritesAllFiveTablesAndBothStamps) {
  EXPECT_EQ(check(), "Updating data files... [Nothing]\nData files updated.\n");
  // Lists inside a record are printed into a string first, hence the escaped quotes within
  // "ingredients" and "spoilers".
  const std::pair<const char*, std::string> files[] = {
      {items_file,
       R"([[("name","wooden spoon"),("id","1")],[("name","Cola Nut"),("id","2"),("fullness","1")],)"
       R"([("name","bitter root"),("id","3"),("spleen","2")]])"},
      {recipes_file,
       R"([("nut fizz",[("type","cocktailcrafting"),("ingredients","[(1,\"Cola Nut\"),(2,\"water\")]")]),)"
       R"(("root spirit",[("type","still"),("ingredient","\"bitter root\"")])])"},
      {semirares_file, R"(["A Glint in the Moss"])"},
      {choice_spoilers_file,
       R"([[("choice number","7"),("spoilers","[\"Take the lamp\",\"Leave\"]")]])"},
      {pulverize_groups_file, R"([("Worthless",[1]),("Shiny",[2])])"},
      {last_update_file, R"(("varnholt/2.11.1-invasion",2013-04-05 06:00:00 UTC))"},
      {last_attempt_file, stamp(0s)}};
  for (const auto& [file, text] : files) EXPECT_EQ(read_file(file), text);
}

TEST_F(Refresh, HappensOnceADayWithTwoHoursBetweenAttempts) {
  // Each case holds the update stamp, the attempt stamp and the age reported, or "none" if nothing
  // is due. Exactly 24h is due and 1ms less is not; an attempt exactly 2h old no longer blocks,
  // one a second younger does. A stamp of another version counts for neither rule, so even a
  // future one gives an update with a negative age. Text that is not a stamp, if only for a final
  // line break, reads as Nothing.
  const std::array<std::string, 3> cases[] = {
      {stamp(24h - 1ms), "", "none"},
      {fine_stamp("2013-04-04 06:00:00.0000001"), "", "none"},
      {fine_stamp("2013-04-05 05:59:59.876543210988", "old"), "", "[Just 0.123456789012s]"},
      {fine_stamp("2013-04-05 06:00:00.000000000001", "old"), "", "[Just -0.000000000001s]"},
      {stamp(-5s), "", "none"},
      {stamp(24h), stamp(2h - 1s), "none"},
      {stamp(24h), stamp(2h), "[Just 86400s]"},
      {stamp(-1500ms, "old"), stamp(0s, "old"), "[Just -1.5s]"},
      {"failed", "garbage", "[Nothing]"},
      {stamp(0s) + "\n", "", "[Nothing]"}};
  for (const auto& [update, attempt, age] : cases) {
    // Both files are set anew in each round, because a successful update overwrites them.
    write_file(last_update_file, update);
    write_file(last_attempt_file, attempt);
    EXPECT_EQ(check(),
              age == "none" ? "" : "Updating data files... " + age + "\nData files updated.\n")
        << update << attempt;
  }
}

TEST_F(Refresh, IsLeftToOneOfSeveralChecks) {
  {
    // The inner block ends by joining the eight threads, so the requests are counted only after
    // all checks have finished.
    std::vector<std::jthread> checks(8);
    for (auto& thread : checks) thread = std::jthread([&] { update_data_files(sources, now); });
  }
  // Seven requests are those of a single update; eight separate ones would have made 56.
  EXPECT_THAT(game.take_paths(), SizeIs(7));
}

TEST_F(Refresh, FallsBackToTheMirror) {
  const ReservedPort nobody;
  // Two sources fail in different ways, one refusing the connection and one answering with status
  // 503. Each gets its own console line and its own download from the mirror.
  sources.upstream_source = nobody.url() + "src/encounters.txt";
  game.serve("/upstream/src/data/itemdescs.txt", "<html>\nbusy", 503);
  EXPECT_THAT(check(),
              MatchesRegex("Updating[^\n]*\nload_data_file exception: [^\n]*status 503[^\n]*\n"
                           "load_data_file exception: [^\n]*refused\nData files updated.\n"));
  EXPECT_THAT(read_file(items_file), HasSubstr("wooden spoon"));
  EXPECT_THAT(read_file(semirares_file), HasSubstr("Glint"));
}

/// Sources that must answer within a short limit.
class RefreshInHaste : public Refresh {
 protected:
  // Keeps the tests short; no_answer below spells out the same limit and must agree with it.
  RefreshInHaste() { sources.wait_limit = 300ms; }

  static constexpr const char* no_answer = "no answer within 0.3s";

  static std::string ran_out() { return fmt::format(R"(Left (ErrorMisc "{}"))", no_answer); }

  /// The console line of a download that met silence.
  static std::string silence_at(const std::string& url) {
    return fmt::format("simpleHTTP: {} while downloading {}\n", ran_out(), url);
  }

  /// The failure that such a download throws.
  static std::string silence() { return fmt::format("user error (simpleHTTP [{}])", ran_out()); }

  // Announces 99 bytes but sends 7, so the limit has to hold in the middle of a body too.
  const std::string halfway_answer = "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nA Glint";
};

TEST_F(RefreshInHaste, TurnsToTheMirrorWhenASourceKeepsSilent) {
  const UnansweredPort deaf;
  ScriptedPeer silent({falling_silent()});
  ScriptedPeer halfway({falling_silent(halfway_answer)});
  const std::string path = "src/encounters.txt";
  // The silence falls at three points: while connecting, before the answer and within its body. A
  // failed connection prints no simpleHTTP line of its own.
  const std::pair<std::string, std::string> cases[] = {
      {deaf.url(), fmt::format("load_data_file exception: 127.0.0.1:{}: connect: {}\n",
                               deaf.number(), no_answer)},
      {silent.url(),
       silence_at(silent.url() + path) + "load_data_file exception: " + silence() + "\n"},
      {halfway.url(),
       silence_at(halfway.url() + path) + "load_data_file exception: " + silence() + "\n"}};
  for (const auto& [url, lines] : cases) {
    // Makes an update due again in each round: "failed" is not a readable stamp, and an attempt
    // left from the round before would block for two hours.
    write_file(last_update_file, "failed");
    std::filesystem::remove(last_attempt_file);
    // Shows that the table was written in this round and is not left from the last.
    write_file(semirares_file, "old");
    sources.upstream_source = url + path;
    EXPECT_EQ(check(), "Updating data files... [Nothing]\n" + lines + "Data files updated.\n");
    EXPECT_EQ(read_file(semirares_file), R"(["A Glint in the Moss"])");
  }
}

TEST_F(RefreshInHaste, KeepsTheOldTablesWhenTheMirrorKeepsSilentToo) {
  // The first silence meets the upstream request, the second, after half an answer, the one to the
  // mirror.
  ScriptedPeer silent({falling_silent(), falling_silent(halfway_answer)});
  sources.upstream_source = silent.url() + "src/encounters.txt";
  sources.home_site = silent.url();
  for (const char* file : {semirares_file, pulverize_groups_file}) write_file(file, "old");
  EXPECT_EQ(check(), "Updating data files... [Nothing]\n" + silence_at(sources.upstream_source) +
                         "load_data_file exception: " + silence() + "\n" +
                         silence_at(silent.url() + mirror.substr(1) + "encounters.txt") +
                         "Failed to update data files: " + silence() + "\n");
  // The second table was never reached: the update stops at the first one that neither source can
  // supply.
  EXPECT_EQ(read_file(semirares_file) + read_file(pulverize_groups_file), "oldold");
  EXPECT_EQ(read_file(last_update_file), "failed");
}

TEST_F(Refresh, KeepsTheOldTablesFromTheFirstFailureOn) {
  for (const char* file : {items_file, recipes_file, semirares_file}) write_file(file, "old");
  game.serve("/upstream/src/data/concoctions.txt", "gone", 404);
  // A redirect from the mirror counts as a failure and is not followed.
  game.redirect(mirror + "concoctions.txt", "/elsewhere");
  EXPECT_THAT(check(), HasSubstr("Failed to update data files: user error (status 302 from "));
  // The items come before the recipes and were already replaced; nothing is rolled back.
  EXPECT_NE(read_file(items_file), "old");
  EXPECT_EQ(read_file(recipes_file) + read_file(semirares_file), "oldold");
  EXPECT_EQ(read_file(last_update_file), "failed");
  // The failed attempt has left its own stamp, so a second check at the same moment does nothing.
  EXPECT_EQ(check(), "");
}

TEST_F(Refresh, TellsOfAnUnusableStampInOneLine) {
  // A directory in the stamp's place makes reading fail with something other than a missing file.
  std::filesystem::create_directory(last_update_file);
  EXPECT_EQ(
      check(),
      "Cannot use the stamps of the data files: cache/data/last_update: read: Is a directory\n");
  // Now there is no directory to write the stamps to. The update is announced but gives up before
  // its first request, as the empty list of paths shows.
  std::filesystem::remove_all("cache");
  EXPECT_THAT(check(), MatchesRegex("Updating[^\n]*\nCannot use the stamps[^\n]*\n"));
  EXPECT_THAT(game.take_paths(), IsEmpty());
}

TEST_F(Refresh, LatestVersionIsTakenOnlyInItsNarrowForm) {
  EXPECT_EQ(get_latest_version(sources), get_current_version());
  // 100 characters in all, the longest form accepted; one more gives "?".
  const std::string longest = "v" + std::string(99, '1');
  // Whitespace is removed anywhere, the byte A0 included. That literal is split because the digits
  // after \xA0 would otherwise be read as part of the escape. The last case shows that the whole
  // body has to fit, not just one of its lines.
  const std::pair<std::string, std::string> cases[] = {{" v 2.\xA0"
                                                        "12\r\n",
                                                        "v2.12"},
                                                       {longest, longest},
                                                       {longest + "1", "?"},
                                                       {"v", "?"},
                                                       {"V2", "?"},
                                                       {"v2_1", "?"},
                                                       {"<html>\nv2\n", "?"}};
  for (const auto& [body, expected] : cases) {
    // Served with status 404 to show that the body is read whatever the status.
    game.serve("/varnholt/latest-version", body, 404);
    EXPECT_EQ(get_latest_version(sources), expected) << body;
  }
}

}  // namespace
}  // namespace HardcodedGameStuff
