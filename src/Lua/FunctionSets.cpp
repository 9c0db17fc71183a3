/*
 * Maps each kind of script to a list of offers, closures that define one host function in an
 * interpreter when called. typed and raw build the offers once, during static initialization, and
 * the register functions run them for a given interpreter and host. typed wraps functions on C++
 * values and lets go of the interpreter lock while they run; raw hands the interpreter itself to
 * the function and keeps the lock.
 */
#include "Lua/FunctionSets.h"

#include <map>

#include "HardcodedGameStuff/VersionCheck.h"
#include "Lua/CharacterFunctions.h"
#include "Lua/ChatFunctions.h"
#include "Lua/Guard.h"
#include "Lua/InterpreterLock.h"
#include "Lua/ItemFunctions.h"
#include "Lua/PageFunctions.h"
#include "Lua/StateFunctions.h"
#include "Lua/TableFunctions.h"
#include "Lua/Values.h"
#include "Scripting/LuaModded/HostFunction.h"

namespace Lua {
namespace {

/// Defines one host function.
using Offer = std::function<void(lua_State*, const Host&)>;
using Offers = std::vector<Offer>;

/// A function may leave out the host, which is otherwise its first parameter.
template <typename Function, typename... Arguments>
auto call_with_host(Function function, const Host& host, const Arguments&... arguments) {
  // The host is tried first, so a function that can take it gets it. The branch not taken is
  // discarded at compile time, which lets both shapes share one wrapper.
  if constexpr (std::invocable<Function, const Host&, const Arguments&...>) {
    return function(host, arguments...);
  } else {
    return function(arguments...);
  }
}

template <typename... Arguments>
Offer typed_with(const char* name, auto function) {
  return [=](lua_State* L, const Host& host) {
    Scripting::LuaModded::registerhostfunction(
        L, name, [function, &host](const Arguments&... arguments) {
          // The arguments are C++ values by now, so the work needs nothing from the interpreter.
          // The lock is held again before the result reaches the caller, also when the function
          // throws.
          return without_interpreter_lock(
              [&] { return call_with_host(function, host, arguments...); });
        });
  };
}

template <typename Result, typename... Arguments>
Offer typed(const char* name, Result (*function)(const Host&, const Arguments&...)) {
  return typed_with<Arguments...>(name, function);
}

// Only string parameters match here, so a function whose first parameter is a Host cannot fit both
// overloads. An empty pack matches too, as for get_recipes.
template <typename Result, std::same_as<std::string>... Texts>
Offer typed(const char* name, Result (*function)(const Texts&...)) {
  return typed_with<Texts...>(name, function);
}

Offer raw(const char* name, auto function) {
  return [=](lua_State* L, const Host& host) {
    // The lock is not released here, because the function gets the interpreter and may touch it at
    // any point.
    register_raw_function(L, name, [function, &host](lua_State* caller) {
      return call_with_host(function, host, caller);
    });
  };
}

// Picks the sources out of the host, so that the function fits the shape typed expects.
std::string get_latest_version(const Host& host) {
  return HardcodedGameStuff::get_latest_version(host.sources);
}

namespace offers {

const Offers common = {
    raw("make_href", make_href),
    raw("get_semirare_encounters", get_semirare_encounters),
    raw("get_inventory_counts", get_inventory_counts),
    raw("get_status_info", get_status_info),
    raw("get_fallback_choicespoilers", get_fallback_choicespoilers),
    raw("get_pulverize_groups", get_pulverize_groups),
    typed("get_current_varnholt_version", HardcodedGameStuff::get_current_version),
    typed("get_latest_varnholt_version", get_latest_version)};

// The qualified names are needed: within its own initializer a plain add_counter would mean this
// constant, not the function.
const Offer add_counter = typed("add_counter", Lua::add_counter);
const Offer can_read_state = typed("can_read_state", Lua::can_read_state);
const Offer get_character_name = typed("get_character_name", Lua::get_character_name);
const Offer get_charpane_info = typed("get_charpane_info", Lua::get_charpane_info);
const Offer get_chat_state = typed("get_chat_state", Lua::get_chat_state);
const Offer get_item_data_by_id = typed("get_item_data_by_id", Lua::get_item_data_by_id);
const Offer get_item_data_by_name = typed("get_item_data_by_name", Lua::get_item_data_by_name);
const Offer get_player_id = typed("get_player_id", Lua::get_player_id);
const Offer get_recipes = typed("get_recipes", Lua::get_recipes);
const Offer get_state = typed("get_state", Lua::get_state);
const Offer get_turns_this_run = typed("get_turns_this_run", Lua::get_turns_this_run);
const Offer parse_table_string = typed("parse_table_string", Lua::parse_table_string);
const Offer reset_fight_state = typed("reset_fight_state", Lua::reset_fight_state);
const Offer set_chat_state = typed("set_chat_state", Lua::set_chat_state);
const Offer set_state = typed("set_state", Lua::set_state);
const Offer submit_page = raw("submit_page", submit_page_func);
const Offer varnholt_debug_print = typed("varnholt_debug_print", Lua::varnholt_debug_print);

// Stands after the offers it copies, as of_kind stands after this: these constants are initialized
// in order of definition, and copying one earlier would read an object not yet constructed.
const Offers submitting = {
    set_state,   get_state,          get_turns_this_run,  can_read_state,        get_charpane_info,
    submit_page, parse_table_string, get_item_data_by_id, get_item_data_by_name, get_recipes};

// submit_page is offered to "intercept" and "automate" only, and "process" gets set_state without
// it. "printer" has neither, though it can call reset_fight_state.
const std::map<ScriptType, Offers> of_kind = {
    {"intercept", submitting},
    {"automate", submitting},
    {"printer",
     {get_state, reset_fight_state, get_turns_this_run, get_item_data_by_id, get_item_data_by_name,
      get_recipes, can_read_state, get_charpane_info, parse_table_string}},
    {"process",
     {set_state, get_state, reset_fight_state, get_turns_this_run, add_counter, get_item_data_by_id,
      get_item_data_by_name, get_recipes, can_read_state, get_charpane_info, parse_table_string}},
    {"whenever",
     {get_character_name, get_player_id, set_chat_state, get_chat_state, parse_table_string}}};

}  // namespace offers
}  // namespace

void register_common_functions(lua_State* L, const Host& host) {
  for (const Offer& define : offers::common) define(L, host);
}

void register_script_functions(lua_State* L, const Host& host, ScriptType type) {
  const auto set = offers::of_kind.find(type);
  if (set == offers::of_kind.end()) {
    throw Platform::ProgramFailure("unknown kind of script " + Text::print(type));
  }
  for (const Offer& define : set->second) define(L, host);
}

void register_debug_print(lua_State* L, const Host& host) { offers::varnholt_debug_print(L, host); }

}  // namespace Lua
