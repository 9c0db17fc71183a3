/*
 * Answers scripts out of what getCharpaneInfo returns for their connection.
 */
#include "Lua/CharacterFunctions.h"

#include "HardcodedGameStuff/RecordPairs.h"
#include "HardcodedGameStuff/TurnCounters.h"

namespace Lua {

using Qor::getCharpaneInfo;

Text::Integer get_turns_this_run(const Host& host) {
  return getCharpaneInfo(host.conn).turnsthisrun.value();
}

std::string get_charpane_info(const Host& host) {
  return Text::print(HardcodedGameStuff::record_to_pairs(getCharpaneInfo(host.conn)));
}

std::string add_counter(const Host& host, const std::string& name, const std::string& length) {
  // If no number can be read from the length, no counter is added and the pane is not asked for;
  // the script gets "" either way.
  if (const auto turns = Text::read_prefix<Text::Integer>(length)) {
    HardcodedGameStuff::add_turn_counter(name, *turns, host.conn, getCharpaneInfo(host.conn));
  }
  return "";
}

}  // namespace Lua
