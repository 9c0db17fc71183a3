#include "HardcodedGameStuff/RecordPairs.h"
#include "HardcodedGameStuff/TurnCounters.h"
#include "Qor/Command.h"
#include "support/Test.h"
#include "support/TestGame.h"

namespace HardcodedGameStuff {
namespace {

using Text::Integer;
using TurnCounters = InSandbox;

const Qor::CharpaneInfo pane{"A \"B\"", Integer(1234), Integer(123), Integer(-40)};

TEST(RecordPairs, HoldEachFieldPrinted) {
  EXPECT_EQ(record_to_pairs(pane), (Text::Fields{{"charName", R"("A \"B\"")"},
                                                 {"turnsplayed", "1234"},
                                                 {"turnsthisrun", "123"},
                                                 {"rollover", "-40"}}));
  EXPECT_THAT(record_to_pairs(Qor::Util::ZoneUrl{"a", "b"}), IsEmpty());
  EXPECT_EQ(data_value_text(pane), R"((ChrpInf "A \"B\"" 1234 123 -40))");
}

TEST_F(TurnCounters, AreRenumberedAndStoredAtOnce) {
  TestGame game;
  const Qor::ConnRefT conn = game.play();
  const auto stored = [&] { return Qor::loadStoredState(conn)->ascension["turn counters"]; };
  const std::string added = R"([("name","Cookie"),("turn","123"),("length","-20")])";

  add_turn_counter("Cookie", -20, conn, pane);
  EXPECT_EQ(stored(), "[(1," + added + ")]");

  std::string& counters = (*conn.connStateRef)->ascension["turn counters"];
  counters = R"([(4,[]),(9,[("own","key")])])";
  add_turn_counter("Cookie", -20, conn, pane);
  EXPECT_EQ(stored(), R"([(1,[]),(2,[("own","key")]),(3,)" + added + ")]");

  counters = "[] ";
  EXPECT_THROW(add_turn_counter("Cookie", 1, conn, pane), Platform::UserFailure);
  EXPECT_EQ(counters, "[] ");
}

}  // namespace
}  // namespace HardcodedGameStuff
