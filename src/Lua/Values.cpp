/*
 * Carries parameter lists and JSON between the host and scripts. parse_table_string writes Lua
 * source for a table of the very form that read_param_table reads from the stack. JSON is pushed
 * by push_json_value and JsonPusher, which call each other once per level of nesting. A malformed
 * table is thrown as UserFailure.
 */
#include "Lua/Values.h"

#include <fmt/core.h>

#include "Logging/Console.h"

namespace Lua {
namespace {

using namespace Scripting::LuaModded;
using Platform::UserFailure;
using Text::Json;
using Text::JsonValue;

std::string lua_literal(std::string_view text) {
  std::string literal = "\"";
  for (const char c : text) {
    if (const std::size_t at = Text::short_escaped.find(c); at != std::string_view::npos) {
      literal += {'\\', Text::short_escapes[at]};
    } else if (c >= ' ' && c <= '~') {
      literal += c;
    } else {
      // Always three digits, or a digit that follows would join the escape: byte 1 before "2" is
      // \0012, while \12 would be a newline. The cast keeps bytes above 127 from turning negative.
      literal += fmt::format("\\{:03}", static_cast<unsigned char>(c));
    }
  }
  return literal + '"';
}

/// Reads the table on top.
Text::Fields::value_type read_param_entry(lua_State* L) {
  Text::Map fields;
  // next takes the key off and pushes the following key and value, so the loop pops just the value
  // and leaves the key.
  for (pushnil(L); next(L, -2); pop(L, 1)) {
    const LuaType key = luatype(L, -2);
    const LuaType value = luatype(L, -1);
    // Numbers are refused as well: tostring would change a numeric key in place and confuse next.
    if (key != LuaType::TSTRING || value != LuaType::TSTRING) {
      throw UserFailure(
          fmt::format("Table keys/values are not strings: ({},{})", name_of(key), name_of(value)));
    }
    fields.emplace(tostring(L, -2), tostring(L, -1));
  }
  if (!fields.contains("key") || !fields.contains("value")) {
    throw UserFailure("key or value missing from param table");
  }
  return {std::move(fields["key"]), std::move(fields["value"])};
}

// Each overload pushes exactly one value, as push_array and settable expect.
struct JsonPusher {
  lua_State* L;

  void operator()(std::nullptr_t) const { pushnil(L); }
  void operator()(bool value) const { pushboolean(L, value); }
  void operator()(const Json::Number& number) const { pushnumber(L, number.to_double()); }
  void operator()(std::string_view text) const { pushstring(L, text); }
  // A null still takes up its position: [1, null, 3] fills entries 1 and 3.
  void operator()(const Json::Array& array) const { push_array(L, array, push_json_value); }
  void operator()(const Json::Object& object) const {
    newtable(L);
    for (const auto& [name, member] : object) {
      pushstring(L, name);
      push_json_value(L, member);
      settable(L, -3);
    }
  }
};

}  // namespace

std::string parse_table_string(const std::string& text) {
  const auto pairs = Text::read_as<Text::Fields>(text);
  if (!pairs) {
    Logging::console_line("parse_table_string error: " + Text::print(text));
    return "";
  }
  std::vector<std::string> entries;
  for (const auto& [key, value] : *pairs) {
    // The size is read before the entry is added, so numbering starts at 1. The pair a, 1 gives
    // [1] = { key = "a", value = "1" }.
    entries.push_back(fmt::format("[{}] = {{ key = {}, value = {} }}", entries.size() + 1,
                                  lua_literal(key), lua_literal(value)));
  }
  return "return { " + Text::join(entries, ", ") + " }";
}

Text::Fields read_param_table(lua_State* L, ParamTable table) {
  Text::Fields pairs;
  for (lua_Integer position = 1;; ++position) {
    pushinteger(L, position);
    gettable(L, table.index);
    // This last nil stays on the stack, so callers cannot rely on gettop afterwards.
    if (isnil(L, -1)) return pairs;
    if (!istable(L, -1)) throw UserFailure("Wrong types for params table");
    pairs.push_back(read_param_entry(L));
    pop(L, 1);
  }
}

void push_string_array(lua_State* L, const std::vector<std::string>& strings) {
  push_array(L, strings, pushstring);
}

void push_json_value(lua_State* L, JsonValue json) {
  // The value, a key, and one for the text of a failure.
  if (!checkstack(L, 3)) throw UserFailure("no room on the stack for a JSON value");
  json.visit(JsonPusher{L});
}

}  // namespace Lua
