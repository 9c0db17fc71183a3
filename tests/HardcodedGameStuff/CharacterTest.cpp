/*
 * Checks how records are printed as text and how turn counters are kept in the state. The printing
 * tests compare exact strings, since stored values are read back from such text. The counter test
 * runs one state through several additions, each step building on the record left by the one
 * before, and looks at the stored copy rather than the one in memory.
 */
#include "HardcodedGameStuff/RecordPairs.h"
#include "HardcodedGameStuff/TurnCounters.h"
#include "Qor/Command.h"
#include "support/Test.h"
#include "support/TestGame.h"

namespace HardcodedGameStuff {
namespace {

using Text::Integer;
using TurnCounters = InSandbox;

// The quotes in the name and the negative rollover exercise escaping and signs.
const Qor::CharpaneInfo pane{"A \"B\"", Integer(1234), Integer(123), Integer(-40)};

TEST(RecordPairs, HoldEachFieldPrinted) {
  EXPECT_EQ(record_to_pairs(pane), (Text::Fields{{"charName", R"("A \"B\"")"},
                                                 {"turnsplayed", "1234"},
                                                 {"turnsthisrun", "123"},
                                                 {"rollover", "-40"}}));
  // A ZoneUrl gives no pairs although it holds two values.
  EXPECT_THAT(record_to_pairs(Qor::Util::ZoneUrl{"a", "b"}), IsEmpty());
  // A negative number stands bare even as a constructor's argument: -40, not (-40).
  EXPECT_EQ(data_value_text(pane), R"((ChrpInf "A \"B\"" 1234 123 -40))");
}

// A minimal printable record: the printer needs the constructor's name, the field names and a
// tuple of the fields.
struct Point {
  Integer x;
  bool shown;
  static constexpr std::string_view constructor = "Point";
  static constexpr auto field_names = Text::no_field_names;
  auto fields() const { return std::tie(x, shown); }
};

// The case without fields, which still keeps its parentheses when printed.
struct Origin {
  static constexpr std::string_view constructor = "Origin";
  static constexpr auto field_names = Text::no_field_names;
  auto fields() const { return std::tie(); }
};

TEST(RecordPairs, SpellOutTheFieldsOfEachKind) {
  using Triple = std::tuple<std::string, Integer, std::string>;
  const std::vector<std::pair<std::string, Triple>> nested = {{"a", {"b", 1, "c"}}};
  const std::vector<std::pair<std::string, Integer>> numbered = {{"a", 1}, {"b", -2}};
  const std::pair<std::string, std::string> texts[] = {
      {data_value_text(nested), R"([("a",("b",1,"c"))])"},
      {data_value_text(std::optional<std::pair<std::string, Integer>>({"a", 5})),
       R"(Just ("a",5))"},
      {data_value_text(std::optional<std::pair<std::string, std::string>>({"a", "b"})),
       R"(Just ("a","b"))"},
      {data_value_text(std::optional<std::pair<std::string, std::string>>()), "Nothing"},
      {data_value_text(numbered), R"([("a",1),("b",-2)])"},
      {data_value_text(false), "False"},
      {data_value_text(std::string("a\"\\")), R"("a\"\\")"},
      {data_value_text(Point{3, true}), "(Point 3 True)"},
      {data_value_text(Origin{}), "(Origin)"}};
  for (const auto& [text, expected] : texts) EXPECT_EQ(text, expected);
}

TEST_F(TurnCounters, AreRenumberedAndStoredAtOnce) {
  TestGame game;
  const Qor::ConnRefT conn = game.play();
  // Loads afresh on each call, so it proves that add_turn_counter has stored its change. The text
  // is returned as a copy, as the loaded state is gone after the call.
  const auto stored = [&] { return Qor::loadStoredState(conn)->ascension["turn counters"]; };
  // The turn is the pane's 123 of this run, not the 1234 played in total.
  const std::string added = R"([("name","Cookie"),("turn","123"),("length","-20")])";

  add_turn_counter("Cookie", -20, conn, pane);
  EXPECT_EQ(stored(), "[(1," + added + ")]");

  // Refers into the live state, so assigning to it sets what the next call reads. It dangles once
  // the state is reset below.
  std::string& counters = (*conn.connStateRef)->ascension["turn counters"];
  // The old numbers 4 and 9 become 1 and 2, and the new counter follows as 3; the entries'
  // contents stay as they were.
  counters = R"([(4,[]),(9,[("own","key")])])";
  add_turn_counter("Cookie", -20, conn, pane);
  EXPECT_EQ(stored(), R"([(1,[]),(2,[("own","key")]),(3,)" + added + ")]");

  // The trailing space makes the list unreadable; the call must throw and leave the text alone
  // rather than start a new list.
  counters = "[] ";
  EXPECT_THROW(add_turn_counter("Cookie", 1, conn, pane), Platform::UserFailure);
  EXPECT_EQ(counters, "[] ");

  counters = "[]";
  add_turn_counter(R"(say "hi")", 5, conn, pane);
  // Reads the stored text back to show that quotes in a name survive both levels of printing.
  const auto read = Text::read_as<std::vector<std::pair<Integer, Text::Fields>>>(stored());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->at(0).second.at(0).second, R"(say "hi")");

  const std::string before = stored();
  // With no state loaded the call fails with another exception type, and the stored copy stays
  // untouched.
  conn.connStateRef->reset();
  EXPECT_THROW(add_turn_counter("Cookie", 1, conn, pane), Platform::ProgramFailure);
  EXPECT_EQ(stored(), before);
}

}  // namespace
}  // namespace HardcodedGameStuff
