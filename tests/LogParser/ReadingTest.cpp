/*
 * Checks how detailed log lines are read back and boiled down, either to one summary line for each
 * run of turns in a place or to the fights of each day. Small builders produce printed records:
 * line() fills in a plain page load, the status helpers put the game's status in one of two
 * fields, and fight_line() adds a state with a day. The tests then vary one part at a time to
 * separate records that are skipped from those that must fail.
 */
#include <fmt/core.h>

#include <array>

#include "LogParser/Fights.h"
#include "LogParser/Summary.h"
#include "support/Test.h"

namespace LogParser {
namespace {

using Platform::UserFailure;
using Text::Fields;
using Text::print;

// Default page text of the built records, so they name "a rat" unless a test passes another page.
const std::string monster = ">You're fighting <span id='monname'>a rat</span><";

/// A page load; `first` overrides its pairs.
std::string line(const std::string& url, const Fields& first) {
  // The page text is printed here and again with the whole list, since the log holds values as
  // printed text inside a printed record.
  return print(Text::joined(first, Fields{{"requested url", url},
                                          {"parameters", "Nothing"},
                                          {"retrieved url", url},
                                          {"page text", print(monster)}}));
}

Fields character_status(const std::string& json) {
  // In this field the JSON is an optional string, printed with its Just.
  return {{"character status", print(std::optional(json))}};
}

Fields own_status(const std::string& json) {
  // In this field the JSON sits under a "status" key of an outer object and is printed as a plain
  // string.
  return {{"status", print("{\"status\":" + json + "}")}};
}

std::string status(int turns, const std::string& name = "Cellar",
                   const std::string& link = "adventure.php?snarfblat=15") {
  // Doubled braces are literal ones to fmt. status(1) gives {"turnsthisrun":1,"lastadv":{...}}
  // with the Cellar link.
  return fmt::format(R"({{"turnsthisrun":{},"lastadv":{{"name":"{}","link":"{}"}}}})", turns, name,
                     link);
}

TEST(Summary, PicksEachTurnsLastTellingRequestAndMergesRuns) {
  // A record made at count N tells of turn N + 1, so counts 10 to 12 become [11-13]. At count 10
  // the adventure request decides, not the fight page after it. " 015x" is read as place 15. Count
  // 17 is the last one seen and gets no line of its own.
  const std::tuple<int, std::string, std::string> records[] = {
      {10, "/main.php", "Nothing"},
      {10, "/adventure.php?snarfblat=15", "Nothing"},
      {10, "/fight.php", "Nothing"},
      {11, "/charpane.php", "Nothing"},
      {12, "/adventure.php", R"(Just [("adv"," 015x")])"},
      {13, "/cave.php?door=2", "Nothing"},
      {14, "/adventure.php?snarfblat=16", "Nothing"},
      {15, "/adventure.php", "Just []"},
      {16, "/adventure.php", "Just []"},
      {17, "/in-progress.php", "Nothing"}};
  // Either field for the status must lead to the same summary.
  for (const auto wrap : {character_status, own_status}) {
    std::string log;
    for (const auto& [turns, url, parameters] : records) {
      // Only the last status names the Cave. Its link "./cave.php" is resolved to "/cave.php",
      // which the request at count 13 matches in spite of its query.
      const std::string json = turns == 17 ? status(turns, "Cave", "./cave.php") : status(turns);
      log += line(url, Text::joined(wrap(json), Fields{{"parameters", parameters}})) + "\n";
    }
    std::vector<std::string> summary;
    EXPECT_THAT(console_of([&] { summary = summarize_detailed_log(log); }),
                EndsWith("\n10\nparsed length: 10\nlastadvstuff:\n"
                         "  (/adventure.php?snarfblat=15,\"Cellar\")\n  (/cave.php,\"Cave\")\n"));
    // Neighbouring turns merge when their text is equal, so 16 and 17 share a line. A place that
    // no link names is shown by its request and parameters.
    EXPECT_THAT(summary, ElementsAre("[11-13] Cellar", "[14] Cave",
                                     "[15] /adventure.php?snarfblat=16 ???    Nothing -- ???",
                                     "[16-17] /adventure.php ???    Just [] -- ???"));
  }
}

TEST(Summary, SkipsIncompleteRecords) {
  // In turn: no character status, a URL that does not parse, a status without a last adventure, a
  // link that does not parse, a status that is not JSON, and an empty record.
  const std::string log = Text::join(std::vector{line("/a", {{"character status", "Nothing"}}),
                                                 line("/a b", character_status(status(1))),
                                                 line("/a", own_status(R"({"turnsthisrun":"1"})")),
                                                 line("/a", own_status(status(1, "x", "a b"))),
                                                 line("/a", {{"status", print("<html>")}}), "[]"s},
                                     "\n");
  // Skipped records are still counted, up to 6, although none of them adds a line or a place name.
  EXPECT_EQ(console_of([&] { EXPECT_THAT(summarize_detailed_log(log), IsEmpty()); }),
            "huh: Just Nothing\n1\n2\n3\n4\n5\n6\nparsed length: 6\nlastadvstuff:\n");
  EXPECT_EQ(console_of([] { EXPECT_THAT(summarize_detailed_log(""), IsEmpty()); }),
            "parsed length: 0\nlastadvstuff:\n");
}

TEST(Summary, NamesAnAdventureOnlyByItsPlaceNumber) {
  // An adventure request matches a link only if both carry a place number and the values agree:
  // "03" fits "3", and "snarfblat" fits "adv". An unreadable "snarfblat" is not made good by an
  // "adv" beside it. Other pages match by path alone, whatever the host or query.
  const std::array<std::string, 4> cases[] = {
      {"/adventure.php", "Nothing", "adventure.php", "/adventure.php ???    Nothing -- ???"},
      {"/adventure.php?snarfblat=3", "Nothing", "adventure.php",
       "/adventure.php?snarfblat=3 ???    Nothing -- ???"},
      {"/adventure.php?snarfblat=x&adv=3", "Nothing", "adventure.php?adv=3",
       "/adventure.php?snarfblat=x&adv=3 ???    Nothing -- ???"},
      {"/adventure.php?adv=3", "Nothing", "adventure.php?snarfblat=4",
       "/adventure.php?adv=3 ???    Nothing -- ???"},
      {"/adventure.php?snarfblat=03", "Nothing", "adventure.php?adv=3", "Lobby"},
      {"/adventure.php", R"(Just [("snarfblat","3")])", "adventure.php?snarfblat=3", "Lobby"},
      {"/main.php?x=1", "Nothing", "http://elsewhere/main.php?y", "Lobby"}};
  for (const auto wrap : {character_status, own_status}) {
    for (const auto& [url, parameters, link, expected] : cases) {
      const std::string json = status(1, "Lobby", link);
      // The second record brings the next count, which completes turn 2 for the first record.
      const std::string log =
          line(url, Text::joined(wrap(json), Fields{{"parameters", parameters}})) + "\n" +
          line("/main.php", wrap(status(2, "Lobby", link)));
      std::vector<std::string> summary;
      console_of([&] { summary = summarize_detailed_log(log); });
      EXPECT_THAT(summary, ElementsAre("[2] " + expected)) << url << " " << link;
    }
  }
}

TEST(Summary, FailsOnADamagedLineOrCharacterStatus) {
  // A blank line between records and a line cut short are fatal. So are a character status that is
  // no object, lacks its last adventure or has a bad link, though the last two faults only cause a
  // skip when they occur in the "status" field.
  for (const std::string& log :
       {"[]\n\n[]"s, "[(\"time\",\"20"s, line("/a", character_status("[]")),
        line("/a", character_status(R"({"turnsthisrun":1})")),
        line("/a", character_status(status(1, "x", "a b")))}) {
    EXPECT_ANY_THROW(summarize_detailed_log(log)) << log;
  }
}

TEST(FightPage, IsNamedByItsMonsterElseByItsTitle) {
  // Builds the blue title bar of a page; `result` below is the opening of the box under it.
  const auto title = [](const std::string& text) {
    return R"(<tr><td style="color: white;" align=center bgcolor=blue><b>)" + text +
           "</b></td></tr>";
  };
  const std::string result = R"(<tr><td style="padding: 5px; border: 1px solid blue;">)"
                             "<center><table><tr><td><center><b>A Find</b>";
  // The monster wins over the title, but only if there is exactly one; two of them leave "Combat!"
  // as the name.
  EXPECT_EQ(parse_fight_page(title("Combat!") + monster), "a rat");
  EXPECT_EQ(parse_fight_page(title("Combat!") + monster + monster), "Combat!");
  // This title says nothing about what happened, so the bold name in the box is taken instead.
  EXPECT_EQ(parse_fight_page(title("Adventure Results:") + result), "A Find");
  EXPECT_EQ(parse_fight_page(title("Results:")), std::nullopt);
}

std::string fight_line(const std::string& day, const std::string& url,
                       const std::string& json = status(25), const std::string& page = monster) {
  // The state is an optional tuple of five maps, and the day is read from the second.
  const Text::Map none;
  const std::optional state = std::tuple(none, Text::Map{{"day", day}}, none, none, none);
  return line(url, Text::joined(own_status(json),
                                Fields{{"state", print(state)}, {"page text", print(page)}}));
}

TEST(Fights, AreGroupedByDayAndNeedADayAndAStatus) {
  // The first line lacks "ireallymeanit", so day 1 appears with no fights. The second has a day
  // that is not a number and is only reported. The third counts as a fight on day 2 at 25 turns,
  // printed as [2:25].
  const std::string log = fight_line("1", "/fight.php") + "\n" +
                          fight_line("two", "/fight.php?ireallymeanit") + "\n" +
                          fight_line("2", "/fight.php?ireallymeanit=1");
  FightSummary summary;
  EXPECT_EQ(console_of([&] { summary = fight_summary(log); }),
            "huh! session day is \"two\"\n  [2:25] fight: a rat [/fight.php?ireallymeanit=1]\n");
  EXPECT_THAT(summary.days, ElementsAre(testing::Pair(1, IsEmpty()), testing::Pair(2, SizeIs(1))));
  // The turn count may be a JSON number or a quoted one.
  for (const std::string turns : {"25", "\"25\""}) {
    const auto record =
        decode_log_record(fight_line("1", "/a", R"({"turnsthisrun":)" + turns + "}"));
    EXPECT_EQ(record.value().turns_this_run, 25) << turns;
  }
  // Once page and day are readable, a status without a turn count is a failure; a record without a
  // state just yields nothing.
  EXPECT_THROW(decode_log_record(fight_line("1", "/fight.php", "{}")), UserFailure);
  EXPECT_FALSE(decode_log_record(line("/fight.php", {{"state", "Nothing"}})));
  // The status is looked at only for a page that names what it is about.
  for (const std::string& json : {status(25), "{}"s, "<html>"s}) {
    EXPECT_FALSE(decode_log_record(fight_line("1", "/fight.php?ireallymeanit", json, "<p>")));
  }
  EXPECT_THAT(fight_summary("").days, IsEmpty());
}

}  // namespace
}  // namespace LogParser
