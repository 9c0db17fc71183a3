#include <thread>

#include "HardcodedGameStuff/Cache.h"
#include "HardcodedGameStuff/Refresh.h"
#include "HardcodedGameStuff/VersionCheck.h"
#include "support/Socket.h"
#include "support/Test.h"
#include "support/TestGame.h"

namespace HardcodedGameStuff {
namespace {

using namespace std::chrono;

const Platform::UtcTime now = sys_days(2013y / 4 / 5) + 6h;
const std::string mirror = "/varnholt/files/data-mirror/";

const std::string this_version = "varnholt/2.11.1-invasion";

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
    write_file(last_update_file, update);
    write_file(last_attempt_file, attempt);
    EXPECT_EQ(check(),
              age == "none" ? "" : "Updating data files... " + age + "\nData files updated.\n")
        << update << attempt;
  }
}

TEST_F(Refresh, IsLeftToOneOfSeveralChecks) {
  {
    std::vector<std::jthread> checks(8);
    for (auto& thread : checks) thread = std::jthread([&] { update_data_files(sources, now); });
  }
  EXPECT_THAT(game.take_paths(), SizeIs(7));
}

TEST_F(Refresh, FallsBackToTheMirror) {
  const ReservedPort nobody;
  sources.upstream_source = nobody.url() + "src/encounters.txt";
  game.serve("/upstream/src/data/itemdescs.txt", "<html>\nbusy", 503);
  EXPECT_THAT(check(),
              MatchesRegex("Updating[^\n]*\nload_data_file exception: [^\n]*status 503[^\n]*\n"
                           "load_data_file exception: [^\n]*refused\nData files updated.\n"));
  EXPECT_THAT(read_file(items_file), HasSubstr("wooden spoon"));
  EXPECT_THAT(read_file(semirares_file), HasSubstr("Glint"));
}

TEST_F(Refresh, KeepsTheOldTablesFromTheFirstFailureOn) {
  for (const char* file : {items_file, recipes_file, semirares_file}) write_file(file, "old");
  game.serve("/upstream/src/data/concoctions.txt", "gone", 404);
  game.redirect(mirror + "concoctions.txt", "/elsewhere");
  EXPECT_THAT(check(), HasSubstr("Failed to update data files: user error (status 302 from "));
  EXPECT_NE(read_file(items_file), "old");
  EXPECT_EQ(read_file(recipes_file) + read_file(semirares_file), "oldold");
  EXPECT_EQ(read_file(last_update_file), "failed");
  EXPECT_EQ(check(), "");
}

TEST_F(Refresh, TellsOfAnUnusableStampInOneLine) {
  std::filesystem::create_directory(last_update_file);
  EXPECT_EQ(
      check(),
      "Cannot use the stamps of the data files: cache/data/last_update: read: Is a directory\n");
  std::filesystem::remove_all("cache");
  EXPECT_THAT(check(), MatchesRegex("Updating[^\n]*\nCannot use the stamps[^\n]*\n"));
  EXPECT_THAT(game.take_paths(), IsEmpty());
}

TEST_F(Refresh, LatestVersionIsTakenOnlyInItsNarrowForm) {
  EXPECT_EQ(get_latest_version(sources), get_current_version());
  const std::string longest = "v" + std::string(99, '1');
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
    game.serve("/varnholt/latest-version", body, 404);
    EXPECT_EQ(get_latest_version(sources), expected) << body;
  }
}

}  // namespace
}  // namespace HardcodedGameStuff
