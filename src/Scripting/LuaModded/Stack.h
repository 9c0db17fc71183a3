// Lua 5.1's C interface in host types. Each operation is the C function of its name, with or
// without "lua_" or "luaL_"; a comment says where one differs.
//
// Values cross at their full length. Names, and the source given to loadstring, end at a NUL.
//
// An error of the interpreter unwinds as an exception that is no std::exception. Let it pass: it
// is on its way to the nearest protected call. Outside any, it ends the process.
#pragma once

#include <lua.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "Scripting/LuaModded/Types.h"

namespace Scripting::LuaModded {

inline constexpr int multret = LUA_MULTRET;
inline constexpr int registryindex = LUA_REGISTRYINDEX;
inline constexpr int environindex = LUA_ENVIRONINDEX;
inline constexpr int globalsindex = LUA_GLOBALSINDEX;
constexpr int upvalueindex(int i) { return lua_upvalueindex(i); }

// States. Interpreter.h makes and closes them.

inline void openlibs(lua_State* L) { luaL_openlibs(L); }
inline lua_State* newthread(lua_State* L) { return lua_newthread(L); }
inline lua_CFunction atpanic(lua_State* L, lua_CFunction panic) { return lua_atpanic(L, panic); }
inline int gc(lua_State* L, GCCONTROL command, int data) {
  return lua_gc(L, static_cast<int>(command), data);
}

// The stack

inline int gettop(lua_State* L) { return lua_gettop(L); }
inline void settop(lua_State* L, int index) { lua_settop(L, index); }
inline void pop(lua_State* L, int count) { lua_pop(L, count); }
inline void pushvalue(lua_State* L, int index) { lua_pushvalue(L, index); }
inline void remove(lua_State* L, int index) { lua_remove(L, index); }
inline void insert(lua_State* L, int index) { lua_insert(L, index); }
inline void replace(lua_State* L, int index) { lua_replace(L, index); }
inline bool checkstack(lua_State* L, int extra) { return lua_checkstack(L, extra) != 0; }
inline void xmove(lua_State* from, lua_State* to, int count) { lua_xmove(from, to, count); }

// Asking about slots

inline LuaType luatype(lua_State* L, int index) { return luatype_from_code(lua_type(L, index)); }
inline std::string luatypename(lua_State* L, LuaType type) {
  return lua_typename(L, static_cast<int>(type));
}
inline bool isnil(lua_State* L, int index) { return lua_isnil(L, index); }
inline bool isboolean(lua_State* L, int index) { return lua_isboolean(L, index); }
inline bool isnumber(lua_State* L, int index) { return lua_isnumber(L, index) != 0; }
inline bool isstring(lua_State* L, int index) { return lua_isstring(L, index) != 0; }
inline bool istable(lua_State* L, int index) { return lua_istable(L, index); }
inline bool isfunction(lua_State* L, int index) { return lua_isfunction(L, index); }
inline bool iscfunction(lua_State* L, int index) { return lua_iscfunction(L, index) != 0; }
inline bool isuserdata(lua_State* L, int index) { return lua_isuserdata(L, index) != 0; }
inline bool islightuserdata(lua_State* L, int index) { return lua_islightuserdata(L, index); }
inline bool isthread(lua_State* L, int index) { return lua_isthread(L, index); }
inline bool equal(lua_State* L, int a, int b) { return lua_equal(L, a, b) != 0; }
inline bool rawequal(lua_State* L, int a, int b) { return lua_rawequal(L, a, b) != 0; }
inline bool lessthan(lua_State* L, int a, int b) { return lua_lessthan(L, a, b) != 0; }
inline std::size_t objlen(lua_State* L, int index) { return lua_objlen(L, index); }

// Reading slots

inline bool toboolean(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }
inline lua_Number tonumber(lua_State* L, int index) { return lua_tonumber(L, index); }
inline lua_Integer tointeger(lua_State* L, int index) { return lua_tointeger(L, index); }
inline lua_CFunction tocfunction(lua_State* L, int index) { return lua_tocfunction(L, index); }
inline void* touserdata(lua_State* L, int index) { return lua_touserdata(L, index); }
inline lua_State* tothread(lua_State* L, int index) { return lua_tothread(L, index); }
inline const void* topointer(lua_State* L, int index) { return lua_topointer(L, index); }

/// Turns a number in the slot into a string. What has no text reads like "(a table value)".
inline std::string tostring(lua_State* L, int index) {
  std::size_t size = 0;
  if (const char* const text = lua_tolstring(L, index, &size)) return {text, size};
  return "(a " + luatypename(L, luatype(L, index)) + " value)";
}

// Pushing

inline void pushnil(lua_State* L) { lua_pushnil(L); }
inline void pushboolean(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }
inline void pushnumber(lua_State* L, lua_Number value) { lua_pushnumber(L, value); }
inline void pushinteger(lua_State* L, lua_Integer value) { lua_pushinteger(L, value); }
inline void pushstring(lua_State* L, std::string_view text) {
  lua_pushlstring(L, text.data(), text.size());
}
inline void pushcfunction(lua_State* L, lua_CFunction function) { lua_pushcfunction(L, function); }
inline void pushcclosure(lua_State* L, lua_CFunction function, int upvalues) {
  lua_pushcclosure(L, function, upvalues);
}
inline bool pushthread(lua_State* L) { return lua_pushthread(L) != 0; }
inline void newtable(lua_State* L) { lua_newtable(L); }
inline void createtable(lua_State* L, int elements, int members) {
  lua_createtable(L, elements, members);
}
inline void* newuserdata(lua_State* L, std::size_t size) { return lua_newuserdata(L, size); }
inline void concat(lua_State* L, int count) { lua_concat(L, count); }

// Tables, globals, metatables, environments and upvalues

inline void gettable(lua_State* L, int index) { lua_gettable(L, index); }
inline void settable(lua_State* L, int index) { lua_settable(L, index); }
inline void getfield(lua_State* L, int index, const char* name) { lua_getfield(L, index, name); }
inline void setfield(lua_State* L, int index, const char* name) { lua_setfield(L, index, name); }
inline void rawget(lua_State* L, int index) { lua_rawget(L, index); }
inline void rawset(lua_State* L, int index) { lua_rawset(L, index); }
inline void rawgeti(lua_State* L, int index, int key) { lua_rawgeti(L, index, key); }
inline void rawseti(lua_State* L, int index, int key) { lua_rawseti(L, index, key); }
inline bool next(lua_State* L, int index) { return lua_next(L, index) != 0; }
inline void getglobal(lua_State* L, const char* name) { getfield(L, globalsindex, name); }
inline void setglobal(lua_State* L, const char* name) { setfield(L, globalsindex, name); }
inline void register_(lua_State* L, const char* name, lua_CFunction function) {
  pushcfunction(L, function);
  setglobal(L, name);
}
inline bool getmetatable(lua_State* L, int index) { return lua_getmetatable(L, index) != 0; }
inline void setmetatable(lua_State* L, int index) { lua_setmetatable(L, index); }
inline int newmetatable(lua_State* L, const char* name) { return luaL_newmetatable(L, name); }
inline void getfenv(lua_State* L, int index) { lua_getfenv(L, index); }
inline int setfenv(lua_State* L, int index) { return lua_setfenv(L, index); }

/// The upvalue's name. Absent when there is no such upvalue; the stack then stays as it is.
inline std::optional<std::string> getupvalue(lua_State* L, int index, int number) {
  if (const char* const name = lua_getupvalue(L, index, number)) return name;
  return std::nullopt;
}
inline std::optional<std::string> setupvalue(lua_State* L, int index, int number) {
  if (const char* const name = lua_setupvalue(L, index, number)) return name;
  return std::nullopt;
}

// Loading and running. A status is 0 for success.

inline int loadstring(lua_State* L, const std::string& source) {
  return luaL_loadstring(L, source.c_str());
}
inline int pcall(lua_State* L, int arguments, int results, int handler) {
  return lua_pcall(L, arguments, results, handler);
}
/// Protected, unlike lua_call: pcall without a handler.
inline int call(lua_State* L, int arguments, int results) {
  return pcall(L, arguments, results, 0);
}
inline int cpcall(lua_State* L, lua_CFunction function, void* data) {
  return lua_cpcall(L, function, data);
}
inline int yield(lua_State* L, int results) { return lua_yield(L, results); }
inline int resume(lua_State* L, int arguments) { return lua_resume(L, arguments); }
inline int status(lua_State* L) { return lua_status(L); }

}  // namespace Scripting::LuaModded
