#pragma once

#include <string>

#include "Scripting/LuaModded/Interpreter.h"

namespace Lua {

using Scripting::LuaModded::RawHostFunction;

/// Runs a raw host function. A success leaves a line in the script log; a failure is printed and
/// becomes the script's error.
int runluafunction(const char* name, const RawHostFunction& function, lua_State* L);

/// Makes the function, inside that guard, the global `name`, which must outlive the state.
void register_raw_function(lua_State* L, const char* name, RawHostFunction function);

void varnholt_debug_print(const std::string& text);

}  // namespace Lua
