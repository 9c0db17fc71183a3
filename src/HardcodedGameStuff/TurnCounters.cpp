/*
 * Appends one counter to a list that is kept as printed text in the ascension's state. The text is
 * read, extended, renumbered and printed back, and then the whole state is stored.
 */
#include "HardcodedGameStuff/TurnCounters.h"

#include "Qor/Command.h"

namespace HardcodedGameStuff {

void add_turn_counter(const std::string& name, const Text::Integer& length,
                      const Qor::ConnRefT& conn, const Qor::CharpaneInfo& pane) {
  using Text::print;
  using Counters = std::vector<std::pair<Text::Integer, Text::Fields>>;
  constexpr const char* key = "turn counters";

  State::StateMaps& state = *conn.connStateRef;
  auto counters = Text::read_as<Counters>(state_get(state, "ascension", key).value_or("[]"));
  if (!counters) throw Platform::UserFailure("the stored turn counters are damaged");

  counters->push_back(
      {0, {{"name", name}, {"turn", print(pane.turnsthisrun)}, {"length", print(length)}}});
  int position = 0;
  // Numbers every entry afresh, so the 0 given to the new one is replaced: after two older
  // counters it becomes 3.
  for (auto& counter : *counters) counter.first = ++position;
  state_set(state, "ascension", key, print(*counters));
  Qor::storeState(conn);
}

}  // namespace HardcodedGameStuff
