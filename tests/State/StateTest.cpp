#include "Platform/Failure.h"
#include "State/MapFiles.h"
#include "State/Maps.h"
#include "support/Test.h"

namespace State {
namespace {

using Platform::ProgramFailure;
using MapFiles = InSandbox;

TEST(StateCell, KeepsFiveMapsApart) {
  StateMaps cell = Maps();
  for (const char* type : {"request", "session", "character", "ascension", "day"}) {
    EXPECT_EQ(state_get(cell, type, "k"), std::nullopt);
    state_set(cell, type, "k", "replaced");
    state_set(cell, type, "k", type);
  }
  state_unset(cell, "session", "k");
  state_set(cell, "day", "k", "");
  EXPECT_EQ(
      cell,
      (Maps{{{"k", "request"}}, {}, {{"k", "character"}}, {{"k", "ascension"}}, {{"k", ""}}}));
  EXPECT_THAT(failure_of([&] { state_get(cell, "Session", "k"); }), HasSubstr("Session"));

  cell.reset();
  EXPECT_THROW(state_set(cell, "day", "k", "v"), ProgramFailure);
  EXPECT_THROW(clear_fight_state(cell), ProgramFailure);
}

TEST(StateCell, ForgetsOnlyFightValuesAfterAFight) {
  StateMaps cell = Maps();
  cell->day = {{"fight.hp", ""}, {"fight.", ""}, {"fight", ""}, {"Fight.hp", ""}, {"a.fight.", ""}};
  clear_fight_state(cell);
  EXPECT_EQ(cell->day, (Map{{"fight", ""}, {"Fight.hp", ""}, {"a.fight.", ""}}));
}

TEST_F(MapFiles, HoldAnyBytesAndLogEveryWrite) {
  const Map map = {{all_byte_values(), all_byte_values()}};
  write_map_file("a.state", map);
  EXPECT_EQ(read_map_file("a.state"), map);

  write_map_file("b.state", {});
  write_map_file("b.state", {});
  EXPECT_EQ(read_file(state_path("b.state")), "fromList []\n");
  EXPECT_THAT(
      read_file("debug-log.txt"),
      ContainsRegex("(write-map: \"b.state\" \\[11]\n.*wrote-map: \"b.state\" \\[11]\n.*){2}"));
}

TEST_F(MapFiles, AreReplacedByAPrivateNewFileUnlessNothingChanges) {
  namespace fs = std::filesystem;
  const std::string path = state_path("a.state");
  write_map_file("a.state", {});
  fs::create_hard_link(path, "first");
  write_map_file("a.state", {});
  EXPECT_TRUE(fs::equivalent(path, "first"));

  for (const char* other : {"fromList []\nand more", "fromList []", "fromList [.\n"}) {
    write_file(path, other);
    write_map_file("a.state", {});
    EXPECT_EQ(read_file(path), "fromList []\n");
  }
  EXPECT_FALSE(fs::equivalent(path, "first"));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_THAT(files_in(state_path()), ElementsAre("a.state"));
}

TEST_F(MapFiles, ThatCannotBeWrittenKeepTheirOldContentAndLeaveNoTemporaryFile) {
  namespace fs = std::filesystem;
  const Map changed = {{"key", "a value that does not fit"}};
  write_map_file("a.state", {});
  with_full_disk(16, [&] {
    EXPECT_THAT(failure_of([&] { write_map_file("a.state", changed); }),
                EndsWith(".tmp: write: File too large"));
  });
  EXPECT_EQ(read_file(state_path("a.state")), "fromList []\n");

  fs::create_directories(state_path("b.state/inside"));
  EXPECT_THROW(write_map_file("b.state", changed), Platform::IoFailure);
  EXPECT_TRUE(fs::is_directory(state_path("b.state/inside")));

  EXPECT_THAT(files_in(state_path()), ElementsAre("a.state", "b.state"));
  const std::string log = read_file("debug-log.txt");
  EXPECT_THAT(log, HasSubstr("write-map: \"b.state\" [46]\n"));
  EXPECT_THAT(log, Not(HasSubstr("wrote-map: \"b.state\"")));
}

TEST_F(MapFiles, AreEmptyWhenMissingAndRefusedWhenDamaged) {
  EXPECT_EQ(console_of([] { EXPECT_THAT(read_map_file("a.state"), IsEmpty()); }),
            "State file a.state does not already exist.\n");
  write_file(state_path("a.state"), R"( fromList [("k","v")])");
  EXPECT_EQ(read_map_file("a.state"), (Map{{"k", "v"}}));
  for (const char* damaged :
       {"", "fromList []\n\n", "fromList [] ", "fromList []\nx", "fromList [(\"k\","}) {
    write_file(state_path("a.state"), damaged);
    EXPECT_THAT(failure_of([] { read_map_file("a.state"); }), EndsWith("a.state is damaged"))
        << damaged;
  }
  std::filesystem::create_directory(state_path("b.state"));
  EXPECT_THROW(read_map_file("b.state"), Platform::IoFailure);
}

}  // namespace
}  // namespace State
