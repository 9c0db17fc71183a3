/*
 * Takes a player's state through its life: learned from the game's pages, stored as one file per
 * map, loaded again, and reloaded with a new session map. The session map comes first, because its
 * character, ascension number and day name the other files. The tests watch the console, the paths
 * requested from the practice game and the files in the state directory, which together show when
 * a fetch is made and when a stored file is enough.
 */
#include "Qor/Command.h"
#include "Qor/Info.h"
#include "Text/Digest.h"
#include "support/Test.h"
#include "support/TestGame.h"

namespace Qor {
namespace {

using State::Map;

class StoredState : public InSandbox {
 protected:
  TestGame game;
};

// The key is a hash of the session id in the cookie. value() throws if the cookie has no usable
// id.
std::string session_file(const ConnRefT& conn) {
  return "session-" + getSessionKey(conn.connCookie).value() + ".state";
}

TEST(SessionKey, NeedsExactlyOneSessionId) {
  // The id ends at the first capital, so just "ab1" is hashed. "Abc" therefore leaves nothing to
  // hash, and two ids are refused rather than one being picked.
  EXPECT_EQ(getSessionKey("a=1; PHPSESSID=ab1Cd; b=2"), Text::md5hex("ab1"));
  for (const char* cookie : {"a=1", "PHPSESSID=Abc", "PHPSESSID=a; PHPSESSID=b"}) {
    EXPECT_EQ(getSessionKey(cookie), std::nullopt) << cookie;
  }
}

TEST_F(StoredState, IsLearnedOnceAndThenLoadedWithoutAFetch) {
  const ConnRefT conn = game.log_in("Mary Ann");
  State::StateMaps& state = *conn.connStateRef;
  // The order of these lines is the order of the work: the character's name is needed for the
  // daymap file, and ascension and day for the last two.
  EXPECT_EQ(console_of([&] { state = loadStoredState(conn); }),
            "State file " + session_file(conn) +
                " does not already exist.\n"
                "retrieved name=Mary Ann\n"
                "State file daymap-Mary Ann-0-40.state does not already exist.\n"
                "retrieved asc=1 sign=Just \"Vole\" day=1\n"
                "State file char-Mary Ann.state does not already exist.\n"
                "State file ascension-Mary Ann-1.state does not already exist.\n"
                "State file day-Mary Ann-1-1.state does not already exist.\n");
  EXPECT_THAT(game.take_paths(),
              ElementsAre("/charpane.php", "/charpane.php", "/charpane.php", "/charsheet.php"));
  State::Maps expected;
  expected.session = state->session;
  EXPECT_EQ(*state, expected);
  EXPECT_THAT(state->session, ElementsAre(testing::Pair("ascension number", "1"),
                                          testing::Pair("character", "Mary Ann"),
                                          testing::Pair("day", "1"), testing::Key("pwd")));

  for (const char* type : {"request", "session", "character", "ascension", "day"}) {
    state_set(state, type, "mark", type);
  }
  storeState(conn);
  // The request map is not stored, so it has to be emptied before the loaded state can equal this
  // one.
  state->request.clear();
  EXPECT_EQ(loadStoredState(conn), state);
  EXPECT_EQ(getSessionValue("mark", conn.connCookie), "session");
  EXPECT_THAT(game.take_paths(), IsEmpty());
  EXPECT_THAT(
      files_in(state_path()),
      ElementsAre("ascension-Mary Ann-1.state", "char-Mary Ann.state", "day-Mary Ann-1-1.state",
                  "daymap-Mary Ann-0-40.state", session_file(conn)));
}

TEST_F(StoredState, IsReloadedWithAFreshSessionMap) {
  const ConnRefT conn = game.play();
  for (const char* type : {"session", "character", "ascension"}) {
    state_set(*conn.connStateRef, type, "k", "v");
  }
  storeState(conn);
  // Within the same ascension the stored map is read back, without another look at the character
  // sheet.
  EXPECT_EQ(reloadState(conn)->ascension, (Map{{"k", "v"}}));
  EXPECT_THAT(game.take_paths(), Not(testing::Contains("/charsheet.php")));

  postpageUnchecked("/valhalla.php", {{"action", "ascend"}, {"pwd", getPwdHash(conn)}}, conn);
  const Map session = {
      {"character", "Mira"}, {"pwd", getPwdHash(conn)}, {"ascension number", "2"}, {"day", "1"}};
  // After ascending, the session map is built anew without "k", and the new ascension starts
  // empty. The character's map lasts across ascensions.
  EXPECT_EQ(reloadState(conn), (State::Maps{{}, session, {{"k", "v"}}, {}, {}}));
}

TEST_F(StoredState, NeedsASessionAndALogin) {
  const ConnRefT stranger = game.connect("other=1");
  EXPECT_EQ(console_of([&] { EXPECT_EQ(loadStoredState(stranger), std::nullopt); }),
            "loadState error: sessid = Nothing\n");
  *stranger.connStateRef = State::Maps();
  // Without a session id there is no name to store under, so nothing is written.
  storeState(stranger);
  EXPECT_THROW(loadStoredState(game.connect("PHPSESSID=expired")), NotLoggedInException);
  EXPECT_THAT(files_in(state_path()), IsEmpty());
}

TEST_F(StoredState, IsNotStoredUnderAGuessedName) {
  const ConnRefT conn = game.log_in();
  *conn.connStateRef = State::Maps();
  (*conn.connStateRef)->session = {
      {"character", "Mira"}, {"ascension number", "007"}, {"day", "two"}};
  // "007" is read as a number and gives the name ascension-Mira-7, but "two" is no number and
  // throws. The files before the day's are already written by then.
  EXPECT_THROW(storeState(conn), Platform::ProgramFailure);
  EXPECT_THAT(files_in(state_path()),
              ElementsAre("ascension-Mira-7.state", "char-Mira.state", session_file(conn)));
  // What was stored loads as it stands, and names the files with the texts as they are.
  EXPECT_THAT(
      console_of([&] { EXPECT_EQ(loadStoredState(conn)->session, (*conn.connStateRef)->session); }),
      AllOf(HasSubstr("ascension-Mira-007.state does not"),
            HasSubstr("day-Mira-007-two.state does not")));
  EXPECT_THAT(game.take_paths(), IsEmpty());

  // This daymap knows the day but not the ascension, and reloading must fail instead of filling
  // the gap with a guess.
  write_file(state_path("daymap-Mira-0-40.state"), R"(fromList [("day","1")])");
  EXPECT_THAT(failure_of([&] { reloadState(conn); }), HasSubstr("has no \"ascension number\""));
}

TEST_F(StoredState, StaysInsideItsDirectory) {
  const ConnRefT conn = game.play("x/../../y");
  storeState(conn);
  // Slashes in a name are escaped, so the name stays one part of the path.
  EXPECT_THAT(files_in(state_path()), testing::Contains("char-x%2F..%2F..%2Fy.state"));

  // With this directory in place, day-a-1-/../../outside.state would really lead to the file
  // below. Without it the system could not follow the path, and the map would be empty for the
  // wrong reason.
  std::filesystem::create_directory(state_path("day-a-1-"));
  write_file(state_path("../outside.state"), R"(fromList [("k","outside")])");
  write_file(state_path(session_file(conn)),
             R"(fromList [("character","a"),("ascension number","1"),("day","/../../outside")])");
  EXPECT_THAT(loadStoredState(conn)->day, IsEmpty());
}

}  // namespace
}  // namespace Qor
