// How host values of each kind are pushed, and which slots count as a value of that kind.
#pragma once

#include <optional>
#include <string>

#include "Scripting/LuaModded/Stack.h"

namespace Scripting::LuaModded {

/// A specialisation has:
///   push(L, value)   adds one slot
///   peek(L, index)   the slot's value; absent for another kind, or above the top
///   luatypeof        the kind as error messages name it
template <typename T>
struct StackValue;

template <typename T>
void push(lua_State* L, const T& value) {
  StackValue<T>::push(L, value);
}

template <typename T>
std::optional<T> peek(lua_State* L, int index) {
  return StackValue<T>::peek(L, index);
}

/// "string expected, got nil"
template <typename T>
std::string mismatch_text(lua_State* L, int index) {
  return luatypename(L, StackValue<T>::luatypeof) + " expected, got " +
         luatypename(L, luatype(L, index));
}

/// The value that nil stands for.
struct Nothing {
  bool operator==(const Nothing&) const = default;
};

namespace detail {

template <typename T, LuaType type, auto push_value, auto holds, auto read>
struct Kind {
  static constexpr LuaType luatypeof = type;
  static void push(lua_State* L, const T& value) { push_value(L, value); }
  static std::optional<T> peek(lua_State* L, int index) {
    return holds(L, index) ? std::optional<T>(read(L, index)) : std::nullopt;
  }
};

inline void push_own_thread(lua_State* L, lua_State*) { pushthread(L); }
inline void push_nothing(lua_State* L, Nothing) { pushnil(L); }
inline Nothing read_nothing(lua_State*, int) { return {}; }

}  // namespace detail

/// The host's integers and floating-point numbers are the interpreter's: 64 bits wide.
/// A string that reads as a number counts as one.
template <>
struct StackValue<lua_Integer>
    : detail::Kind<lua_Integer, LuaType::TNUMBER, pushinteger, isnumber, tointeger> {};
template <>
struct StackValue<lua_Number>
    : detail::Kind<lua_Number, LuaType::TNUMBER, pushnumber, isnumber, tonumber> {};

/// A number counts as its text.
template <>
struct StackValue<std::string>
    : detail::Kind<std::string, LuaType::TSTRING, pushstring, isstring, tostring> {};

/// Nil is no boolean.
template <>
struct StackValue<bool> : detail::Kind<bool, LuaType::TBOOLEAN, pushboolean, isboolean, toboolean> {
};

template <>
struct StackValue<lua_CFunction>
    : detail::Kind<lua_CFunction, LuaType::TFUNCTION, pushcfunction, iscfunction, tocfunction> {};

/// Pushed as a light userdata, read from a light or a full one.
template <>
struct StackValue<void*>
    : detail::Kind<void*, LuaType::TUSERDATA, lua_pushlightuserdata, isuserdata, touserdata> {};

/// Pushes the target's own thread, whatever the value.
template <>
struct StackValue<lua_State*>
    : detail::Kind<lua_State*, LuaType::TTHREAD, detail::push_own_thread, isthread, tothread> {};

template <>
struct StackValue<Nothing>
    : detail::Kind<Nothing, LuaType::TNIL, detail::push_nothing, isnil, detail::read_nothing> {};

}  // namespace Scripting::LuaModded
