/*
 * Reads and changes the maps of a state cell by the name of their lifetime. Each access goes
 * through maps_in, which refuses an empty cell, and those by name then through map_in, which picks
 * the map.
 */
#include "State/Maps.h"

#include "Platform/Failure.h"
#include "Text/Print.h"

namespace State {
namespace {

// The deduced type carries constness over: a const cell gives const maps, so one helper serves
// readers and writers.
auto& maps_in(auto& cell) {
  if (!cell) throw Platform::ProgramFailure("no state is loaded");
  return *cell;
}

// The cell is checked first, so without a state even an unknown type is reported as "no state is
// loaded".
auto& map_in(auto& cell, std::string_view statetype) {
  auto& maps = maps_in(cell);
  if (statetype == "request") return maps.request;
  if (statetype == "session") return maps.session;
  if (statetype == "character") return maps.character;
  if (statetype == "ascension") return maps.ascension;
  if (statetype == "day") return maps.day;
  throw Platform::ProgramFailure("unknown state type " + Text::print(statetype));
}

}  // namespace

const Maps& loaded_maps(const StateMaps& cell) { return maps_in(cell); }

std::optional<std::string> state_get(const StateMaps& cell, std::string_view statetype,
                                     std::string_view key) {
  return lookup(map_in(cell, statetype), key);
}

void state_set(StateMaps& cell, std::string_view statetype, std::string key, std::string value) {
  map_in(cell, statetype).insert_or_assign(std::move(key), std::move(value));
}

// Removing a key that is not there does nothing.
void state_unset(StateMaps& cell, std::string_view statetype, const std::string& key) {
  map_in(cell, statetype).erase(key);
}

void state_set_or_unset(StateMaps& cell, std::string_view statetype, std::string key,
                        std::string value) {
  if (value.empty()) return state_unset(cell, statetype, key);
  state_set(cell, statetype, std::move(key), std::move(value));
}

// "fight.round" would go, "fighter" would stay, because the prefix includes the dot.
void clear_fight_state(StateMaps& cell) {
  std::erase_if(maps_in(cell).day,
                [](const auto& entry) { return entry.first.starts_with(fight_prefix); });
}

// Only a missing key is a UserFailure; an empty stored value is returned as it is.
std::string session_value(const StateMaps& cell, std::string_view key) {
  if (auto value = state_get(cell, "session", key)) return std::move(*value);
  throw Platform::UserFailure("the session state has no " + Text::print(key));
}

// The result is a copy, so it outlives later changes to the map.
std::optional<std::string> lookup(const Map& map, std::string_view key) {
  const auto entry = map.find(key);
  if (entry == map.end()) return std::nullopt;
  return entry->second;
}

}  // namespace State
