// Reaching into a script by a dotted name such as "string.format". All of it runs protected:
// an error of the script is thrown as a UserFailure with the error's text.
#pragma once

#include <functional>
#include <string_view>

#include "Platform/Failure.h"
#include "Scripting/LuaModded/StackValue.h"

namespace Scripting::LuaModded {

/// Pushes the value. Dots only separate: "a..b." is "a.b".
void getglobalpath(lua_State* L, std::string_view path);

using PushArguments = std::function<void()>;

inline void no_arguments() {}

/// Calls the function at `path` with the `count` values that `push_arguments` pushes.
void callglobal(lua_State* L, std::string_view path, const PushArguments& push_arguments, int count,
                int results);

inline void callglobalproc(lua_State* L, std::string_view path,
                           const PushArguments& push_arguments = no_arguments, int count = 0) {
  callglobal(L, path, push_arguments, count, 0);
}

template <typename Result>
Result callglobalfunc(lua_State* L, std::string_view path,
                      const PushArguments& push_arguments = no_arguments, int count = 0) {
  callglobal(L, path, push_arguments, count, 1);
  const std::string mismatch = mismatch_text<Result>(L, -1);
  std::optional<Result> result = peek<Result>(L, -1);
  pop(L, 1);
  if (!result) throw Platform::UserFailure("Incorrect result type (" + mismatch + ")");
  return std::move(*result);
}

}  // namespace Scripting::LuaModded
