#include "State/Settings.h"
#include "support/Test.h"

namespace State {
namespace {

StateMaps player(const char* name, const char* ascension, const char* day,
                 const std::string& mark) {
  return Maps{.request = {{"r", mark}},
              .session = {{"character", name}, {"ascension number", ascension}, {"day", day}},
              .character = {{"c", mark}},
              .ascension = {{"a", mark}},
              .day = {{"d", mark}}};
}

TEST(Settings, AreExportedAsPrintedMapsWithWhatTheyBelongTo) {
  EXPECT_EQ(json_text(export_state_json(player("Mira", "007", "3", "x"))),
            R"({"character":{"name":"Mira","state":"fromList [(\"c\",\"x\")]"},)"
            R"("ascension":{"ascension":"7","state":"fromList [(\"a\",\"x\")]"},)"
            R"("day":{"ascension-day":"7-3","state":"fromList [(\"d\",\"x\")]"}})");
  EXPECT_ANY_THROW(export_state_json(player("Mira", "7", "three", "x")));
  EXPECT_ANY_THROW(export_state_json(Maps()));
}

TEST(Settings, AreImportedAsFarAsTheyBelongHere) {
  const Text::Json stored = export_state_json(player("Mira", "12", "3", "stored"));
  const std::tuple<StateMaps, std::string, std::string, std::string> cases[] = {
      {player("mira", "12", "3", "own"), "", "own own own", "character"},
      {player("Mira", "13", "?", "own"), "account,skills", "stored own own", "ascension"},
      {player("Mira", "12", "4", "own"), "account,skills,ascension flags", "stored stored own",
       "day"},
      {player("Mira", "012", "3", "own"), "account,skills,ascension flags,day flags",
       "stored stored stored", "day"}};
  for (const auto& [before, names, marks, last_step] : cases) {
    StateMaps cell = before;
    std::vector<std::string> loaded;
    EXPECT_THAT(console_of([&] { loaded = import_state_json(cell, stored); }),
                EndsWith("loading " + last_step + " state\n"));
    EXPECT_EQ(Text::join(loaded, ","), names);
    EXPECT_EQ(cell->character["c"] + " " + cell->ascension["a"] + " " + cell->day["d"], marks);
    EXPECT_EQ(std::tie(cell->request, cell->session), std::tie(before->request, before->session));
  }
}

TEST(Settings, AreLookedAtOnlyAsFarAsTheyMatch) {
  const std::string mine = R"({"character":{"name":"Mira","state":"fromList []"})";
  const std::string this_run = mine + R"(,"ascension":{"ascension":"12","state":"fromList []"})";
  const std::tuple<std::string, std::string, std::string, int> cases[] = {
      {R"({"character":{"name":"Ann","state":"fromList ["}})", "", "own own own", 1},
      {mine + R"(,"ascension":{"ascension":"twelve"}})", "account,skills", " own own", 2},
      {this_run + R"(,"day":{"ascension-day":" 12-3"}})", "account,skills,ascension flags", "  own",
       3},
      {this_run + R"(,"day":{"ascension-day":"12-3","state":"fromList []"}})",
       "account,skills,ascension flags,day flags", "  ", 3}};
  const std::string steps[] = {"loading character state\n", "loading ascension state\n",
                               "loading day state\n"};
  for (const auto& [text, names, marks, lines] : cases) {
    StateMaps cell = player("Mira", "12", "3", "own");
    std::vector<std::string> loaded;
    EXPECT_EQ(console_of([&] { loaded = import_state_json(cell, *Text::parse_json(text)); }),
              Text::join(std::vector(steps, steps + lines), ""))
        << text;
    EXPECT_EQ(Text::join(loaded, ","), names) << text;
    EXPECT_EQ(cell->character["c"] + " " + cell->ascension["a"] + " " + cell->day["d"], marks);
  }
}

TEST(Settings, ThatAreDamagedChangeNothing) {
  const std::string mine = R"("character":{"name":"Mira","state":"fromList []"})";
  for (const std::string& text :
       {"[]"s, "{" + mine + R"(,"other":{"n":1}})", "{" + mine + "}",
        "{" + mine + R"(,"ascension":{"ascension":"1","state":"fromList ["}})"}) {
    StateMaps cell = player("Mira", "1", "1", "own");
    EXPECT_THROW(import_state_json(cell, *Text::parse_json(text)), Platform::UserFailure) << text;
    EXPECT_EQ(cell, player("Mira", "1", "1", "own"));
  }

  // The stored member is looked for before the day of the session is read.
  StateMaps cell = player("Mira", "1", "first", "own");
  const Text::Json no_day = *Text::parse_json("{" + mine + R"(,"ascension":{"ascension":"1",)" +
                                              R"("state":"fromList []"},"day":{}})");
  EXPECT_THAT(failure_of([&] { import_state_json(cell, no_day); }), HasSubstr("ascension-day"));

  // Without the figures of a session, nothing is looked at and nothing is printed.
  for (StateMaps unknown : {StateMaps(), StateMaps(Maps()), player("Mira", "1", "1", "own")}) {
    if (unknown) unknown->session.erase("day");
    EXPECT_EQ(console_of([&] { EXPECT_ANY_THROW(import_state_json(unknown, no_day)); }), "");
  }
}

}  // namespace
}  // namespace State
