// Host functions as values that scripts can call.
//
// A raw one (Interpreter.h) works on the stack itself. A typed one is any function whose
// parameters and result are kinds of StackValue; for a void result the script gets nil.
// What either throws becomes a script error whose value is the failure's text.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "Scripting/LuaModded/Interpreter.h"
#include "Scripting/LuaModded/StackValue.h"

namespace Scripting::LuaModded {

/// Pushes a callable userdata that keeps `function` until it is collected or the state is closed.
void pushrawhostfunction(lua_State* L, RawHostFunction function);

/// Leaves `text` on top and returns the count that raises it.
int script_error(lua_State* L, std::string_view text);

/// script_error with the interpreter's words for a bad argument.
int argerror(lua_State* L, int argument, std::string_view message);

/// Runs a raw host function as a C function does: a negative count, or a failure, is raised.
int call_raw(lua_State* L, const RawHostFunction& function);

/// The "__call" metamethod of the callable values, and the raw function behind it.
int hostcallwrapper(lua_State* L);
int hostmethod__call(lua_State* L);
/// Their "__gc" metamethod.
int hostmethod__gc(lua_State* L);

/// The calling convention of a typed function that still lacks `Arguments`.
template <typename... Arguments>
struct LuaImport {
  static int callwithargsfrom(int index, const auto& function, lua_State* L) {
    if constexpr (sizeof...(Arguments) == 0) {
      return importaction(function, L);
    } else {
      return importargument<Arguments...>(index, function, L);
    }
  }

  static int raiseargerror(int index, std::string_view message, lua_State* L) {
    return argerror(L, index, message);
  }

 private:
  static int importaction(const auto& action, lua_State* L) {
    if constexpr (std::is_void_v<decltype(action())>) {
      action();
      push(L, Nothing());
    } else {
      push(L, action());
    }
    return 1;
  }

  template <typename First, typename... Others>
  static int importargument(int index, const auto& function, lua_State* L) {
    const std::optional<First> first = peek<First>(L, index);
    if (!first) return raiseargerror(index, mismatch_text<First>(L, index), L);
    const auto applied = [&](const Others&... others) { return function(*first, others...); };
    return LuaImport<Others...>::callwithargsfrom(index + 1, applied, L);
  }
};

template <typename Result, typename... Parameters>
RawHostFunction wraphostfunction(std::function<Result(Parameters...)> typed) {
  return [typed = std::move(typed)](lua_State* L) {
    try {
      return LuaImport<std::remove_cvref_t<Parameters>...>::callwithargsfrom(1, typed, L);
    } catch (const std::exception& failure) {
      return script_error(L, failure.what());
    }
  };
}

void pushhostfunction(lua_State* L, auto typed) {
  pushrawhostfunction(L, wraphostfunction(std::function(std::move(typed))));
}

/// Makes it the global `name`.
void registerhostfunction(lua_State* L, const char* name, auto typed) {
  pushhostfunction(L, std::move(typed));
  setglobal(L, name);
}

}  // namespace Scripting::LuaModded
