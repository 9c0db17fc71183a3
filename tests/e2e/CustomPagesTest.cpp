#include "Text/Strings.h"
#include "e2e/Playing.h"

namespace {

class CustomPages : public Playing {
 protected:
  /// Follows the link with that label.
  Reply click(const Reply& page, const std::string& label) const {
    const std::string link = Text::getMatchStr("href=\"([^\"]*)\">" + label, page.body);
    return browser.get(Text::replace_all(link.starts_with('/') ? link : "/" + link, "&amp;", "&"));
  }

  Reply settings_page() const { return browser.get("/custom-settings?pwd=" + pwd); }
  static std::string character_state() { return read_file(state_path("char-Mira.state")); }
};

TEST_F(CustomPages, ThatChangeAnythingNeedTheSessionsPwdFirst) {
  for (const std::string path : {"automate-page", "settings", "store-settings", "load-settings"}) {
    EXPECT_EQ(browser.get("/custom-" + path).body, "Invalid pwd field");
    EXPECT_EQ(browser.post("/custom-" + path + "?pwd=wrong", "pwd=" + pwd).body,
              "Invalid pwd field");
  }
  EXPECT_THAT(game.take_paths(), IsEmpty());
}

TEST_F(CustomPages, SwitchASettingOffAndOn) {
  const Reply off = click(settings_page(), "Turn off");
  EXPECT_EQ(character_state(), "fromList [(\"run automation scripts\",\"no\")]\n");
  EXPECT_THAT(click(off, "Turn on").body, HasSubstr("<b>yes</b>"));
  set_state("character", "run+automation+scripts", "");
  EXPECT_EQ(character_state(), "fromList []\n");

  EXPECT_THAT(browser.get("/custom-settings?action=%3Creset&pwd=" + pwd).body,
              HasSubstr("Varnholt settings"));
  EXPECT_TRUE(proxy->await_console("Custom settings action not recognized: Just \"<reset\"\n"));
}

TEST_F(CustomPages, ThatFailAnswerWithStatus500) {
  const Reply reply = set_state("%3Cb%3E", "k", "v");
  EXPECT_EQ(reply.status, 500);
  EXPECT_EQ(reply.body, red_banner("unknown state type &quot;&lt;b&gt;&quot;</pre>"));
  EXPECT_TRUE(proxy->await_console("mseq Some: unknown state type \"<b>\"\n"));
  EXPECT_EQ(browser.get("/custom-logs?which=Nobody-1").status, 500);
}

TEST_F(CustomPages, RunTheAutomationAndKeepWhatItStored) {
  script("automate.lua", "set_state('day', 'saw', text) return 'unused'");
  EXPECT_EQ(browser.get("/custom-automate-page?pwd=" + pwd).body, "OK.");
  EXPECT_EQ(read_file(state_path("day-Mira-1-1.state")), "fromList [(\"saw\",\"Empty page.\")]\n");

  script("automate.lua", "set_state('day', 'saw', '') return '<', 2");
  EXPECT_EQ(
      browser.get("/custom-automate-page?pwd=" + pwd).body,
      R"(Error: (&quot;Lua automate call error, return values = [Just \&quot;&lt;\&quot;,Just \&quot;2\&quot;]&quot;,&quot;&quot;))");
  EXPECT_EQ(read_file(state_path("day-Mira-1-1.state")), "fromList []\n");
}

TEST_F(CustomPages, CopyTheSettingsToTheGameAndBackBesideThePlayersActionBar) {
  const Reply settings = settings_page();
  EXPECT_EQ(click(settings, "Load").body, "Error: No varnholt settings stored on server.");
  const std::string members =
      R"("id":123456789012345678901234567890,"text":"a\"\\\n+&%é","more":[1.10,null])";
  const Text::Fields form = {
      {"action", "set"}, {"bar", R"({"varnholt state":0,)" + members + R"(,"escaped":"\u20ac"})"}};
  browser.post("/actionbar.php", Text::encode_form(form, Text::body_encoding));

  set_state("character", "k", "%C3%A9");
  const std::string saved = character_state();
  const Reply stored = click(settings, "Store");
  const std::string bar = browser.get("/actionbar.php").body;
  EXPECT_EQ(stored.body, "Stored " + std::to_string(bar.size()) + " bytes...");
  EXPECT_THAT(bar, StartsWith("{" + members +
                              R"(,"escaped":"€","varnholt state":{"character":{"name":"Mira",)"));

  set_state("character", "k", "changed");
  EXPECT_EQ(click(settings, "Load").body,
            "Loaded settings (account, skills, ascension flags, day flags)...");
  EXPECT_EQ(character_state(), saved);

  game.serve("/actionbar.php", "<html>Busy");
  game.take_requests();
  EXPECT_EQ(click(settings, "Store").status, 500);
  EXPECT_THAT(game.take_paths(), ElementsAre("/actionbar.php", "/api.php"));
}

TEST_F(CustomPages, SummariseThePlayedTurns) {
  for (const char* place : {"2", "2", "1"}) browser.get("/adventure.php?snarfblat="s + place);
  browser.get("/main.php");
  EXPECT_EQ(click(click(settings_page(), "See the logs"), "1").body,
            "<html><pre>[1-2] The Windy Ridge\n[3] The Mossy Cellar</pre></html>");
}

}  // namespace
