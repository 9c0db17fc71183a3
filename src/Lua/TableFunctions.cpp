/*
 * Hands game data to scripts as Lua values. Each host function pairs a reader with a pusher and
 * leaves the rest to hand_over. Status and inventory come from Qor over the host's connection, the
 * other three from cache files.
 */
#include "Lua/TableFunctions.h"

#include "HardcodedGameStuff/Cache.h"
#include "HardcodedGameStuff/Scraped.h"
#include "Logging/Logs.h"
#include "Lua/InterpreterLock.h"
#include "Lua/Values.h"
#include "Qor/Api.h"

namespace Lua {
namespace {

using namespace HardcodedGameStuff;
using namespace Scripting::LuaModded;
using Text::Integer;

/// The shape of all five: under one timed line, read a value and push it.
int hand_over(lua_State* L, std::string_view label, auto read, auto push_value) {
  return Logging::lua_log_line(label, [&] {
    // The read, which may wait on the network or a file, runs with the interpreter lock released.
    // Readers are not given L, so the interpreter is touched again only by push_value, once the
    // data is complete.
    push_value(L, without_interpreter_lock(read));
    return 1;
  });
}

/// Pushes a table of `entries`, which are pairs of a number and a value.
template <auto push_value>
constexpr auto push_by_number = [](lua_State* L, const auto& entries) {
  // The key and value are pushed above the new table, which puts it at -3, and settable pops both.
  // The pair (7, 3) becomes t[7] = 3. If a number comes twice, the later entry wins.
  newtable(L);
  for (const auto& [number, value] : entries) {
    push(L, number);
    push_value(L, value);
    settable(L, -3);
  }
};

auto read_choice_spoilers() {
  std::vector<std::pair<Integer, std::vector<std::string>>> choices;
  for (const Text::Fields& entry : read_cache_file<ChoiceSpoilers>(choice_spoilers_file)) {
    // An absent field is passed to read_cached as an empty text.
    const auto field = [&](const char* key) { return Text::find_field(entry, key).value_or(""); };
    choices.emplace_back(
        read_cached<Integer>(field("choice number"), choice_spoilers_file),
        read_cached<std::vector<std::string>>(field("spoilers"), choice_spoilers_file));
  }
  return choices;
}

// The items become the keys of a set, so a script tests items[id] without a search. Label "a" with
// items 5 and 9 gives { label = "a", items = { [5] = true, [9] = true } }.
void push_group(lua_State* L, const PulverizeGroups::value_type& group) {
  newtable(L);
  pushstring(L, group.first);
  setfield(L, -2, "label");
  newtable(L);
  for (const Integer& item : group.second) {
    push(L, item);
    pushboolean(L, true);
    settable(L, -3);
  }
  setfield(L, -2, "items");
}

void push_groups(lua_State* L, const PulverizeGroups& groups) { push_array(L, groups, push_group); }

}  // namespace

int get_status_info(const Host& host, lua_State* L) {
  const auto read = [&] { return Qor::getApiStatus(host.conn); };
  return hand_over(L, "get_status_info", read, push_json_value);
}

int get_inventory_counts(const Host& host, lua_State* L) {
  const auto read = [&] { return Qor::getInventoryCounts(host.conn); };
  // An item that Qor does not list reads as nil in the script, not as 0.
  return hand_over(L, "get_inventory_counts", read, push_by_number<push<Integer>>);
}

int get_semirare_encounters(lua_State* L) {
  const auto read = [] { return read_cache_file<Semirares>(semirares_file); };
  return hand_over(L, "get_semirare_encounters", read, push_string_array);
}

int get_fallback_choicespoilers(lua_State* L) {
  return hand_over(L, "get_fallback_choicespoilers", read_choice_spoilers,
                   push_by_number<push_string_array>);
}

int get_pulverize_groups(lua_State* L) {
  const auto read = [] { return read_cache_file<PulverizeGroups>(pulverize_groups_file); };
  return hand_over(L, "get_pulverize_groups", read, push_groups);
}

}  // namespace Lua
