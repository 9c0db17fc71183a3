// How parameter lists and other host values cross to scripts and back.
#pragma once

#include <string>
#include <vector>

#include "Scripting/LuaModded/StackValue.h"
#include "Text/Form.h"
#include "Text/Json.h"

namespace Lua {

/// Turns a printed parameter list into Lua source that returns it as a parameter table:
/// { { key = "a", value = "1" }, ... }. For any other text, a console line and "".
std::string parse_table_string(const std::string& text);

/// A parameter list on the script's side: a table whose entries 1, 2, ... up to the first nil are
/// tables of strings with the fields `key` and `value`. It stands at an absolute stack index.
struct ParamTable {
  int index;
};

/// Reads the list in its order. Throws UserFailure.
Text::Fields read_param_table(lua_State* L, ParamTable table);

/// Pushes a table whose entries 1, 2, ... are what `push_element(L, element)` pushes.
void push_array(lua_State* L, const auto& elements, auto push_element) {
  using namespace Scripting::LuaModded;
  newtable(L);
  for (int position = 0; const auto& element : elements) {
    push_element(L, element);
    rawseti(L, -2, ++position);
  }
}

void push_string_array(lua_State* L, const std::vector<std::string>& strings);

/// Null becomes nil, so it leaves no entry in its table.
void push_json_value(lua_State* L, Text::JsonValue json);

}  // namespace Lua

/// Only ever pushed, as the nearest number.
template <>
struct Scripting::LuaModded::StackValue<Text::Integer> {
  static void push(lua_State* L, const Text::Integer& value) {
    pushnumber(L, value.convert_to<double>());
  }
};
