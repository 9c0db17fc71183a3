// Which kind of script gets which host functions. They become globals of `L`, bound to `host`,
// which must outlive it.
#pragma once

#include <string_view>

#include "Lua/Host.h"

namespace Lua {

/// "intercept", "automate", "printer", "process" or, for the chat script, "whenever".
using ScriptType = std::string_view;

void register_common_functions(lua_State* L, const Host& host);

/// The kind's own set. Throws ProgramFailure for an unknown kind.
void register_script_functions(lua_State* L, const Host& host, ScriptType type);

void register_debug_print(lua_State* L, const Host& host);

}  // namespace Lua
