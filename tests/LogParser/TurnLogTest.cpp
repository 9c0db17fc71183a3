/*
 * Follows a page load from the request to the turn log and on to the pages made from it. visit()
 * takes the snapshot, fetches the page and writes the record in the order these steps depend on,
 * and the tests read the resulting file. They pin the exact record format, the masking of secrets,
 * how the state decides the file name, and the summary and fight list of a short play. The last
 * test covers the chat commands that become notes.
 */
#include "LogParser/ChatNote.h"
#include "LogParser/Fights.h"
#include "LogParser/LogLine.h"
#include "LogParser/Pages.h"
#include "LogParser/TurnLog.h"
#include "Qor/Info.h"
#include "Qor/Network.h"
#include "Text/Digest.h"
#include "Text/Match.h"
#include "support/Test.h"
#include "support/TestGame.h"

namespace LogParser {
namespace {

using namespace std::chrono;
using Qor::ConnRefT;
using Qor::mkuri;
using Text::Fields;

class TurnLog : public InSandbox {
 protected:
  static void visit(const ConnRefT& conn, const std::string& url,
                    const Text::FormFields& fields = {}) {
    // The snapshot must come before the fetch, because loading the page can change the state and
    // the turn count that the record is to show.
    const LogPre pre = setup_turn_log_data(conn);
    const Qor::Util::PageRequest request{mkuri(url), fields};
    log_page_load(pre, request, Qor::fetch_processed(request, conn), conn);
  }

  TestGame game;
};

TEST_F(TurnLog, RecordsHoldEveryValuePrintedTwice) {
  const ConnRefT conn = game.connect("PHPSESSID=a");
  State::StateMaps& state = *conn.connStateRef = State::Maps();
  // The expected text has the name and number but no "pwd": that key is left out of the printed
  // state.
  state->session = {{"character", "Alice"}, {"ascension number", "3"}, {"pwd", "?"}};
  // Date, time of day and zone name are fixed here so that the stamp in the expected text is
  // constant.
  const LogPre pre{{sys_days(2010y / 7 / 15), 2h, "CEST"}, "{}", std::nullopt};
  // A quote, a byte above ASCII and a newline show the double printing: E9 becomes \233 first, and
  // its backslash is doubled the second time.
  log_page_load(pre, {mkuri("/a?b"), Fields{{"k", "v"}}}, {"\"\xE9\n", mkuri("/c")}, conn);
  log_message_entry("/addnote", pre, "Note: hi", conn);

  // Both records open alike. The cookie value "a" appears only as its MD5 digest. The longer raw
  // string delimiter is needed because the text itself contains a parenthesis followed by a quote.
  const auto start = [](const std::string& type) {
    return R"([("time","2010-07-15 02:00:00 CEST"),("type","\")" + type +
           R"(\""),("status","\"{}\""),("state","Nothing"),("session id","(Just \")" +
           Text::md5hex("a") +
           R"(\",Just (fromList [],fromList [(\"ascension number\",\"3\"),(\"character\",\"Alice\")],)"
           R"x(fromList [],fromList [],fromList []))"),)x";
  };
  EXPECT_EQ(read_file(turn_log_path("Alice-3-detailed.txt")),
            start("page load") +
                R"(("requested url","/a?b"),("parameters","Just [(\"k\",\"v\")]"),)"
                R"(("retrieved url","/c"),("page text","\"\\\"\\233\\n\"")])"
                "\n" +
                start("message") +
                R"(("message","\"Note: hi\""),("reason","\"/addnote\"")])"
                "\n");
}

TEST_F(TurnLog, HoldsNoSecret) {
  const ConnRefT conn = game.play();
  const std::string hash = Qor::getSessionPwd(conn);
  // Puts the hash under an innocent key, so masking by key name alone would miss it.
  state_set(*conn.connStateRef, "day", "copy", hash);
  // The "odd" value imitates the start of a printed pair, which must not upset the masking of the
  // record around it.
  visit(conn, "/main.php?hash=" + hash + "&password=hunter2",
        Fields{{"odd", R"(("pwd",")"}, {"response", "d19e57"}, {"x", hash}});
  // The hash remains in the state under "copy", but the session no longer says that it is one.
  state_unset(*conn.connStateRef, "session", "pwd");
  visit(conn, "/main.php");
  // A hash that only the snapshot taken before the fetch still holds.
  LogPre pre = setup_turn_log_data(conn);
  state_set(pre.lpState, "session", "pwd", "5eed1e55c0ffee00");
  log_page_load(pre, {mkuri("/main.php")}, {"hash 5eed1e55c0ffee00", mkuri("/main.php")}, conn);

  const std::string log = read_file(turn_log_path("Mira-1-detailed.txt"));
  for (const std::string& secret : {hash, "hunter2"s, "d19e57"s, "5eed1e55c0ffee00"s}) {
    EXPECT_THAT(log, Not(HasSubstr(secret)));
  }
  // Masking works on the text of the record, so it is read back to prove that it still parses and
  // that keys and harmless parts survive.
  const PageLoad load = read_page_load(parse_log_line(Text::lines(log).at(0))).value();
  EXPECT_EQ(load.request.uri.text(), "/main.php?hash=***&password=***");
  EXPECT_EQ(load.request.fields,
            (Fields{{"odd", R"(("pwd","***)"}, {"response", "***"}, {"x", "***"}}));
}

TEST_F(TurnLog, NeedsAStateThatNamesItsFile) {
  const ConnRefT conn = game.log_in();
  // This visit passes and adds its timing line but leaves no turn log, as the empty directory
  // below shows.
  visit(conn, "/main.php");
  EXPECT_THAT(read_file("timing-log.txt"), EndsWith("log turn data: " + game.url() + "main.php\n"));
  *conn.connStateRef = State::Maps();
  // An empty state has neither name nor number to build the file name from, and the visit fails
  // instead of dropping the record.
  EXPECT_THROW(visit(conn, "/main.php"), Platform::IoFailure);
  EXPECT_THAT(files_in(turn_log_path()), IsEmpty());

  (*conn.connStateRef)->session = {{"character", "../a"}, {"ascension number", "1/../../b"}};
  // Slashes in either value are encoded, which keeps the file inside the log directory.
  visit(conn, "/main.php");
  EXPECT_THAT(files_in(turn_log_path()), ElementsAre("..%2Fa-1%2F..%2F..%2Fb-detailed.txt"));
}

TEST_F(TurnLog, OfPlayedTurnsIsSummarisedByPlaceAndListsItsFights) {
  const ConnRefT conn = game.play("Dr. Mary Ann");
  visit(conn, "/main.php");
  visit(conn, "/adventure.php?snarfblat=1");
  // The place is sent as a form field here and must count like the one in the query above, giving
  // [1-2].
  visit(conn, "/adventure.php", Fields{{"snarfblat", "1"}, {"with", "[1]"}});
  visit(conn, "/adventure.php?snarfblat=2");
  // One more page load is needed after the third adventure, since a turn is summarised only when a
  // later count follows.
  visit(conn, "/main.php");

  // The link from the listing is fed back as it stands, so encoding and decoding are tested as a
  // round trip.
  const std::string which = Text::getMatchStr("which=([^\"]+)", custom_logs_page(std::nullopt));
  EXPECT_EQ(which, "Dr%2E%20Mary%20Ann-1");
  EXPECT_EQ(custom_logs_page(which),
            "<html><pre>[1-2] The Mossy Cellar\n[3] The Windy Ridge</pre></html>");

  FightSummary summary;
  // Fights show the count before the turn was spent, 0 to 2, where the summary says 1 to 3. Form
  // fields are appended to the URL, with brackets encoded.
  EXPECT_EQ(console_of([&] {
              summary = fight_summary(read_file(turn_log_path("Dr. Mary Ann-1-detailed.txt")));
            }),
            "  [1:0] fight: a damp rat [/adventure.php?snarfblat=1]\n"
            "  [1:1] fight: a damp rat [/adventure.php?snarfblat=1&with=%5B1%5D]\n"
            "  [1:2] fight: a cross goat [/adventure.php?snarfblat=2]\n");
  ASSERT_THAT(summary.days, SizeIs(1));
  EXPECT_THAT(summary.days[0].second, SizeIs(3));
}

TEST(ChatNotes, AreTheTwoCommandsWhereverTheLineStandsInTheQuery) {
  // The command must open the line and end at a space or the end, so "/logout" and "say /log" are
  // no notes. Spaces before the note's text are dropped, and other pages are ignored.
  const std::pair<std::string, std::string> cases[] = {
      {"/submitnewchat.php?graf=/addnote++a+b", "/addnote|a b"},
      {"/submitnewchat.php?pwd=1&graf=%2Flog", "/log|"},
      {"/submitnewchat.php?graf=/logout", ""},
      {"/submitnewchat.php?graf=say+/log", ""},
      {"/submitnewchat.php", ""},
      {"/main.php?graf=/log", ""}};
  for (const auto& [url, expected] : cases) {
    const auto note = parse_chat_note(mkuri(url));
    EXPECT_EQ(note ? note->command + "|" + note->text : "", expected) << url;
  }
}

}  // namespace
}  // namespace LogParser
