/*
 * Plays a browser against the running proxy's own /custom- pages, with a test game behind it.
 * Links are followed from the pages as sent, so a test breaks if a page offers a wrong address.
 * Effects are then checked in the state files on disk, on the console and in the requests the game
 * received. Those requests pile up until they are taken, so a test takes the old ones before a
 * step it wants to observe.
 */
#include "Text/Strings.h"
#include "e2e/Playing.h"

namespace {

class CustomPages : public Playing {
 protected:
  /// Follows the link with that label.
  Reply click(const Reply& page, const std::string& label) const {
    // Captures the href directly in front of the label. The page is HTML, so escaped ampersands
    // are turned back, and a relative link gets the leading slash that a request needs.
    const std::string link = Text::getMatchStr("href=\"([^\"]*)\">" + label, page.body);
    return browser.get(Text::replace_all(link.starts_with('/') ? link : "/" + link, "&amp;", "&"));
  }

  Reply settings_page() const { return browser.get("/custom-settings?pwd=" + pwd); }
  static std::string character_state() { return read_file(state_path("char-Mira.state")); }
};

TEST_F(CustomPages, ThatChangeAnythingNeedTheSessionsPwdFirst) {
  for (const std::string path : {"automate-page", "settings", "store-settings", "load-settings"}) {
    EXPECT_EQ(browser.get("/custom-" + path).body, "Invalid pwd field");
    // The right pwd in the body does not make up for the wrong one in the query.
    EXPECT_EQ(browser.post("/custom-" + path + "?pwd=wrong", "pwd=" + pwd).body,
              "Invalid pwd field");
  }
  EXPECT_THAT(game.take_paths(), IsEmpty());
}

TEST_F(CustomPages, SwitchASettingOffAndOn) {
  const Reply off = click(settings_page(), "Turn off");
  EXPECT_EQ(character_state(), "fromList [(\"run automation scripts\",\"no\")]\n");
  EXPECT_THAT(click(off, "Turn on").body, HasSubstr("<b>yes</b>"));
  // An empty value removes the entry instead of storing an empty string.
  set_state("character", "run+automation+scripts", "");
  EXPECT_EQ(character_state(), "fromList []\n");
  // value is sent both ways; the one in the query wins over the one in the body.
  browser.post("/custom-settings?value=query&pwd=" + pwd,
               "action=set+state&stateset=character&name=k&value=body");
  EXPECT_EQ(character_state(), "fromList [(\"k\",\"query\")]\n");

  // An action has to match to the last character, so one trailing space is enough to refuse it.
  // The page is still shown and the state stays as it was.
  for (const std::string action : {"%3Creset", "set+state+"}) {
    EXPECT_THAT(browser
                    .get("/custom-settings?action=" + action +
                         "&stateset=character&name=k&value=v&pwd=" + pwd)
                    .body,
                HasSubstr("Varnholt settings"));
  }
  EXPECT_EQ(character_state(), "fromList [(\"k\",\"query\")]\n");
  const std::string console = whole_console();
  EXPECT_THAT(console, HasSubstr("Custom settings action not recognized: Just \"<reset\"\n"));
  EXPECT_THAT(console, HasSubstr("Custom settings action not recognized: Just \"set state \"\n"));
}

TEST_F(CustomPages, ThatFailAnswerWithStatus500) {
  const Reply reply = set_state("%3Cb%3E", "k", "v");
  EXPECT_EQ(reply.status, 500);
  // The page gets the message escaped for HTML, the console the same text as it is.
  EXPECT_EQ(reply.body, red_banner("unknown state type &quot;&lt;b&gt;&quot;</pre>"));
  EXPECT_TRUE(proxy->await_console("mseq Some: unknown state type \"<b>\"\n"));
  EXPECT_EQ(browser.get("/custom-logs?which=Nobody-1").status, 500);
}

TEST_F(CustomPages, RunTheAutomationAndKeepWhatItStored) {
  script("automate.lua", "set_state('day', 'saw', text) return 'unused'");
  EXPECT_EQ(browser.get("/custom-automate-page?pwd=" + pwd).body, "OK.");
  EXPECT_EQ(read_file(state_path("day-Mira-1-1.state")), "fromList [(\"saw\",\"Empty page.\")]\n");

  // Two return values make an error where one was accepted, yet the state set before it is kept:
  // the empty text removes saw.
  script("automate.lua", "set_state('day', 'saw', '') return '<', 2");
  EXPECT_EQ(
      browser.get("/custom-automate-page?pwd=" + pwd).body,
      R"(Error: (&quot;Lua automate call error, return values = [Just \&quot;&lt;\&quot;,Just \&quot;2\&quot;]&quot;,&quot;&quot;))");
  EXPECT_EQ(read_file(state_path("day-Mira-1-1.state")), "fromList []\n");
}

TEST_F(CustomPages, CopyTheSettingsToTheGameAndBackBesideThePlayersActionBar) {
  const Reply settings = settings_page();
  EXPECT_EQ(click(settings, "Load").body, "Error: No varnholt settings stored on server.");
  // Values that decoding and printing could alter, such as a 30-digit id and 1.10; they have to
  // come back byte for byte.
  const std::string members =
      R"("id":123456789012345678901234567890,"text":"a\"\\\n+&%é","more":[1.10,null])";
  const auto put_bar = [&](const std::string& bar) {
    const Text::Fields form = {{"action", "set"}, {"bar", bar}};
    browser.post("/actionbar.php", Text::encode_form(form, Text::body_encoding));
  };
  // Both old varnholt state members have to go, and a single new one is put at the end.
  put_bar(R"({"varnholt state":0,)" + members +
          R"(,"varnholt state":{"x":"y"},"escaped":"\u20ac"})");

  set_state("character", "k", "%C3%A9");
  const std::string saved = character_state();
  // Drops the requests made so far, so that the four below belong to Store.
  game.take_requests();
  const Reply stored = click(settings, "Store");
  const auto requests = game.take_requests();
  const std::string bar = browser.get("/actionbar.php").body;
  EXPECT_EQ(stored.body, "Stored " + std::to_string(bar.size()) + " bytes...");
  EXPECT_THAT(bar, StartsWith("{" + members +
                              R"(,"escaped":"€","varnholt state":{"character":{"name":"Mira",)"));
  EXPECT_EQ(count_of(bar, "varnholt state"), 1);
  const std::string client = "for=varnholt+2.11.1-invasion+by+Velbrin&format=json";
  ASSERT_THAT(requests, SizeIs(4));
  EXPECT_EQ(requests[0].target, "/actionbar.php?action=fetch&" + client);
  EXPECT_EQ(requests[2].target, "/actionbar.php");
  EXPECT_THAT(requests[2].body, StartsWith("action=set&" + client + "&bar=%7B"));

  set_state("character", "k", "changed");
  EXPECT_EQ(click(settings, "Load").body,
            "Loaded settings (account, skills, ascension flags, day flags)...");
  EXPECT_EQ(character_state(), saved);

  // Settings of another character load nothing, hence the empty list, but the deleted day file has
  // to be there again.
  put_bar(R"({"varnholt state":{"character":{"name":"Nobody"}}})");
  std::filesystem::remove(state_path("day-Mira-1-1.state"));
  EXPECT_EQ(click(settings, "Load").body, "Loaded settings ()...");
  EXPECT_EQ(character_state(), saved);
  EXPECT_TRUE(std::filesystem::exists(state_path("day-Mira-1-1.state")));

  // The fetched bar is not JSON, so Store stops before it sends the game a new one.
  game.serve("/actionbar.php", "<html>Busy");
  game.take_requests();
  EXPECT_EQ(click(settings, "Store").status, 500);
  EXPECT_THAT(game.take_paths(), ElementsAre("/actionbar.php", "/api.php"));
}

TEST_F(CustomPages, OfTheSettingsSayWhyTheActionBarWasRefused) {
  const Reply settings = settings_page();
  // In the third bar the number starts at byte 5, counted from 0. The last one nests 300 arrays in
  // an object, beyond the 256 levels allowed.
  const std::pair<std::string, std::string> cases[] = {
      {"[]", "is not a JSON object"},
      {"<html>Busy", "is not JSON: invalid value at byte 0"},
      {R"({"n":1e400})", "holds a number beyond the range of a double at byte 5"},
      {R"({"n":)" + std::string(300, '[') + std::string(300, ']') + "}",
       "nests deeper than 256 levels"}};
  for (const auto& [bar, refusal] : cases) {
    game.serve("/actionbar.php", bar);
    for (const char* label : {"Store", "Load"}) {
      const Reply reply = click(settings, label);
      EXPECT_EQ(reply.status, 500) << bar;
      EXPECT_EQ(reply.body, red_banner("user error (the game's action bar " + refusal + ")</pre>"))
          << bar;
    }
  }
}

TEST_F(CustomPages, OfTheLogsTakeTheNameAfterTheOnlyWhichUpToAFullStop) {
  enum Shown { listing, summary, failure };
  // The name is all that follows which=, cut at a full stop: Mira-1.txt finds Mira-1, while
  // Mira-1&x=1 is taken whole and fails. A second which leads to the listing.
  const std::pair<std::string, Shown> cases[] = {{"", listing},
                                                 {"?x=1", listing},
                                                 {"?which=Mira-1", summary},
                                                 {"?x=1&which=Mira-1.txt", summary},
                                                 {"?which=Mira-1.&which=Mira-1", listing},
                                                 {"?which=Mira-1&x=1", failure},
                                                 {"?which=Mira-2", failure}};
  for (const auto& [query, shown] : cases) {
    const Reply reply = browser.get("/custom-logs" + query);
    EXPECT_EQ(reply.status, shown == failure ? 500 : 200) << query;
    if (shown != failure) {
      EXPECT_THAT(reply.body, StartsWith(shown == listing ? "<html><table>" : "<html><pre>"))
          << query;
    }
  }
}

TEST_F(CustomPages, SummariseThePlayedTurns) {
  // Turns 1 and 2 are spent in the same place and share a line; /main.php adds no turn.
  for (const char* place : {"2", "2", "1"}) browser.get("/adventure.php?snarfblat="s + place);
  browser.get("/main.php");
  EXPECT_EQ(click(click(settings_page(), "See the logs"), "1").body,
            "<html><pre>[1-2] The Windy Ridge\n[3] The Mossy Cellar</pre></html>");
}

}  // namespace
