#include "Qor/Api.h"
#include "Qor/Connection.h"
#include "Qor/Info.h"
#include "Qor/Network.h"
#include "support/Test.h"
#include "support/TestGame.h"

namespace Qor {
namespace {

using Text::print;

class GamePages : public InSandbox {
 protected:
  TestGame game;
  ConnRefT conn = game.log_in();
};

/// The printed result, or "fails".
std::string printed(auto read) {
  try {
    return print(read());
  } catch (const std::exception&) {
    return "fails";
  }
}

TEST_F(GamePages, MustEndOnThePathThatWasAskedFor) {
  game.redirect("/a.php", "/A.php?pwd=1");
  game.redirect("/b.php", "/login.php");
  const std::string mismatch = "got uri: " + game.url() + "A.php?pwd=*** when raw-getting /a.php\n";
  EXPECT_EQ(console_of([&] {
              EXPECT_THROW(rawgetpage("/a.php", conn), GetMismatchException);
              EXPECT_THROW(rawgetpageNoRefresh("/b.php?x", conn), NotLoggedInException);
              EXPECT_EQ(failure_of([&] { getpage("/a.php", conn); }),
                        "user error (getpage name mismatch)");
              EXPECT_EQ(failure_of([&] { postpage("/a.php", {}, conn); }),
                        "user error (postpage name mismatch)");
            }),
            mismatch + "not logged in, got uri: " + game.url() +
                "login.php when raw-getting /b.php?x\n" +
                "got uri: /A.php when getting /a.php\ngot uri: /A.php when posting /a.php\n");
  EXPECT_EQ(postpage("/actionbar.php?x", {{"action", "set"}, {"bar", "[]"}}, conn), "[]");

  game.serve("/c.php", [](const PracticeGame::Request& request) {
    return request.fields.contains("y") ? PracticeGame::Answer{"C"}
                                        : PracticeGame::Answer{"", 302, "/c.php?y=2"};
  });
  EXPECT_EQ(rawgetpage("/c.php?x=1", conn), "C");
}

TEST_F(GamePages, ThatAreFetchedRawComeOneByOneFromTheirOwnBatchFetch) {
  game.serve("/c.php", "C");
  const Util::BatchFetch real = conn.connFetchPages;
  const auto giving = [&](std::size_t count) -> Util::BatchFetch {
    return [&real, count](const ConnRefT& record, const std::vector<Util::PageRequest>& pages) {
      std::vector<Util::PageResult> results = real(record, pages);
      results.resize(count, results.front());
      return results;
    };
  };
  for (const std::size_t count : {0, 2}) {
    conn.connFetchPages = giving(count);
    conn.connFetchPagesRaw = real;
    EXPECT_THROW(rawgetpage("/c.php", conn), Platform::IoFailure) << count;
    EXPECT_EQ(rawgetpageNoRefresh("/c.php", conn), "C");
    std::swap(conn.connFetchPages, conn.connFetchPagesRaw);
    EXPECT_EQ(rawgetpage("/c.php", conn), "C");
    EXPECT_THROW(rawgetpageNoRefresh("/c.php", conn), Platform::IoFailure) << count;
  }
}

TEST_F(GamePages, ThatThePipelineFailsComeBackPreformatted) {
  conn.connProcessPage = [](const ConnRefT&, const Util::PageRequest&) -> Util::PageOutcome {
    return Util::PageFailure{{"<why>", mkuri("/where")}};
  };
  const Util::Page page = getpageUnchecked("/a", conn);
  EXPECT_EQ(page.text, "<pre><why></pre>");
  EXPECT_EQ(page.uri.text(), "/where");
}

TEST_F(GamePages, PaneFiguresFailOneByOne) {
  game.serve("/charpane.php", R"(var turnsplayed = 1,234,567; var turnsthisrun = 56;
                                 <a class=x href="charsheet.php"><b>Mary Ann</b></a>)");
  CharpaneInfo pane;
  EXPECT_EQ(errors_of([&] { pane = getCharpaneInfo(conn); }), "");
  EXPECT_EQ(errors_of([&] { EXPECT_THROW(pane.rollover.value(), Platform::ProgramFailure); }),
            "getMatchStr error: var rollover = ([0-9,]+);\n");
  pane.rollover = Text::Integer(40);
  const std::string text =
      R"(ChrpInf {charName = "Mary Ann", turnsplayed = 1234567, turnsthisrun = 56, rollover = 40})";
  EXPECT_EQ(print(pane), text);
  EXPECT_EQ(print(Text::read_as<CharpaneInfo>(text).value()), text);
  EXPECT_EQ(getPwdHash(conn), "?");

  game.serve("/charpane.php", R"(<a href="charsheet.php">A</a><a href="charsheet.php">B</a>)");
  EXPECT_EQ(errors_of([&] { EXPECT_EQ(getCharpaneInfo(conn).charName, "?"); }),
            "getMatchStr error: <a [^>]*href=\"charsheet.php\"><b>([^<]+)</b></a>\n");

  game.redirect("/charpane.php", "/login.php");
  EXPECT_THROW(getCharpaneInfo(conn), NotLoggedInException);
}

TEST_F(GamePages, SheetRowsMustFitTogether) {
  const auto row = [](const std::string& label, const std::string& value) {
    return "<tr><td align=right>" + label + "</td><td><b>" + value + "</b></td></tr>";
  };
  const std::string count = row("<a>Ascensions:</a>", "1,024");
  const std::string total = row("Days Played (total):", "120");
  const std::string run = row("Days Played (this run):", "7");
  const std::string plain = row("Days Played:", "37");
  const std::pair<std::string, std::string> cases[] = {
      {count + total + run + row("Sign:", "Vole"), R"(1025 (120,7) (Just "Vole",Nothing))"},
      {plain + row("Path:", "None"), R"(1 (37,37) (Nothing,Just "None"))"},
      {count + count + plain, "fails (37,37) (Nothing,Nothing)"},
      {total + run + plain, "1 fails (Nothing,Nothing)"},
      {total, "1 fails (Nothing,Nothing)"}};
  for (const auto& [text, expected] : cases) {
    game.serve("/charsheet.php", text);
    const CharsheetInfo sheet = getCharsheetInfo(conn);
    EXPECT_EQ(printed([&] { return sheet.ascensionNumber; }) + " " +
                  printed([&] { return std::tie(sheet.dayTotal, sheet.dayThisRun); }) + " " +
                  print(std::tie(sheet.moonSign, sheet.path)),
              expected);
  }
  game.serve("/charsheet.php", plain + row("Path:", "None"));
  EXPECT_EQ(print(getCharsheetInfo(conn)),
            R"(ChrsInf {ascensionNumber = 1, dayTotal = 37, dayThisRun = 37, )"
            R"(moonSign = Nothing, path = Just "None"})");
}

TEST_F(GamePages, ChatLookupsSendTheHashAndEachByteOnce) {
  const std::string pwd = getSessionPwd(conn);
  EXPECT_THAT(game.take_paths(), ElementsAre("/charpane.php"));
  EXPECT_EQ(chatWhoisId("Zoë B", conn), 42);
  EXPECT_EQ(game.take_requests().back().target,
            "/submitnewchat.php?pwd=" + pwd + "&graf=%2Fwhois%20Zo%C3%AB%20B");

  *conn.connStateRef = State::Maps();
  EXPECT_THROW(getSessionPwd(conn), Platform::UserFailure);
  state_set(*conn.connStateRef, "session", "pwd", pwd);
  EXPECT_EQ(chatCount("spoon", conn), 0);
  EXPECT_THAT(game.take_paths(), ElementsAre("/submitnewchat.php"));

  const std::string reply =
      "You have 012 dojax('inv_equip.php?action=outfit&whichoutfit=-7&ajax=1')";
  game.serve("/submitnewchat.php", reply);
  EXPECT_EQ(chatCount("spoon", conn), 12);
  EXPECT_EQ(chatWhoisId("nobody", conn), std::nullopt);
  EXPECT_EQ(console_of([&] { EXPECT_EQ(chatOutfitId("best", conn), -7); }),
            "outfit text: \"" + reply + "\"\n");
  const std::string link = R"(<a target=mainpane href="showplayer.php?who=7">)";
  game.serve("/submitnewchat.php", link + link + "You have 1 You have 2");
  EXPECT_EQ(chatWhoisId("twins", conn), std::nullopt);
  EXPECT_EQ(chatCount("spoon", conn), 0);
}

TEST_F(GamePages, ChatLookupsShowTheirHashToTheGameAndScriptsAlone) {
  *conn.connStateRef = State::Maps();
  state_set(*conn.connStateRef, "session", "pwd", "0badc0de0badc0de");
  game.redirect("/submitnewchat.php", "/main.php");
  std::string failure;
  EXPECT_EQ(console_of([&] { failure = failure_of([&] { chatCount("a spoon", conn); }); }),
            "got uri: " + game.url() +
                "main.php when raw-getting /submitnewchat.php?pwd=***&graf=%2Fcount%20a%20spoon\n");
  EXPECT_THAT(failure, HasSubstr("/submitnewchat.php?pwd=0badc0de0badc0de&graf="));
  EXPECT_EQ(game.take_requests().at(0).target,
            "/submitnewchat.php?pwd=0badc0de0badc0de&graf=%2Fcount%20a%20spoon");
}

TEST_F(GamePages, NameTheWabbit) {
  game.serve("/desc_effect.php", R"(And by "wabbit" I mean "Mr. Hare." Quite.)");
  EXPECT_EQ(getWabbitName(conn), "Mr. Hare");
}

TEST_F(GamePages, StatusMustBeAJsonObjectAndItsRefusalSaysWhy) {
  EXPECT_EQ(*getApiStatus(conn).text_member("turnsthisrun"), "0");
  EXPECT_EQ(game.take_requests().at(0).target,
            "/api.php?what=status,inventory&for=varnholt+2.11.1-invasion+by+Velbrin&format=json");
  game.serve("/api.php", "{ }");
  EXPECT_EQ(fetchApiStatus(conn), "{ }");
  EXPECT_THROW(getApiStatus(conn), Platform::UserFailure);
  const std::pair<std::string, std::string> cases[] = {
      {"[]", "is not a JSON object"},
      {"<html>Oops</html>", "is not JSON: invalid value at byte 0"},
      {R"({"a":1} {})",
       "is not JSON: the document root must not be followed by other values at byte 8"},
      {R"({"status":{"n":1e400},"inventory":{}})",
       "holds a number beyond the range of a double at byte 15"},
      {R"({"status":{"n":)" + std::string(300, '[') + std::string(300, ']') + "}}",
       "nests deeper than 256 levels"}};
  for (const auto& [answer, refusal] : cases) {
    game.serve("/api.php", answer);
    std::string failure;
    EXPECT_EQ(console_of([&] { failure = failure_of([&] { fetchApiStatus(conn); }); }),
              "API status,inventory returned:\n  ===\n\n" + answer + "\n\n  ===\n\n\n");
    EXPECT_EQ(failure, "user error (the status API's answer " + refusal + ")") << answer;
  }
}

TEST_F(GamePages, StatusTextIsKeptAsItCameAndItsEscapesAreUtf8) {
  const std::string text =
      "{\"status\":{\"name\":\"Zo\\u00eb \\ud83d\\ude00\",\"raw\":\"Zo\xEB\"}}\n";
  game.serve("/api.php", text);
  EXPECT_EQ(fetchApiStatus(conn), text);
  const Text::Json status = getApiStatus(conn);
  EXPECT_EQ(*status.text_member("name"), "Zo\xC3\xAB \xF0\x9F\x98\x80");
  EXPECT_EQ(*status.text_member("raw"), "Zo\xEB");
}

TEST_F(GamePages, InventoryCountsAreNumbersOrTexts) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"641":3,"7":"3","8":2.5})", "[(641,3),(7,3),(8,2)]"},
      {R"({"1":3.5,"2":-2.5,"3":1e2,"4":"-3","5":12345678901234567890123})",
       "[(1,4),(2,-2),(3,100),(4,-3),(5,12345678901234567890123)]"},
      {R"({"12":1,"12":null})", "[(12,1),(12,1)]"},
      {"{}", "[]"},
      {"[]", "fails"},
      {R"({"abc":1})", "fails"},
      {R"({"1":true})", "fails"}};
  for (const auto& [inventory, expected] : cases) {
    game.serve("/api.php", R"({"inventory":)" + inventory + "}");
    EXPECT_EQ(printed([&] { return getInventoryCounts(conn); }), expected) << inventory;
  }
  game.serve("/api.php", R"({"inventory":{"abc":1}})");
  EXPECT_THAT(failure_of([&] { getInventoryCounts(conn); }),
              AllOf(StartsWith("read_e error: for type "), EndsWith(R"(: ("abc",Nothing))")));
}

TEST(ZoneUrl, IsPrintedAndReadWithoutFieldNames) {
  EXPECT_EQ(print(Util::ZoneUrl{"a", "b"}), R"(ZoneUrl "a" "b")");
  EXPECT_EQ(Text::read_as<Util::ZoneUrl>(R"(ZoneUrl "a" "b")"), (Util::ZoneUrl{"a", "b"}));
}

}  // namespace
}  // namespace Qor
