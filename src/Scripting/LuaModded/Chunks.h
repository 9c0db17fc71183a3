// Loading and dumping chunks. A status is 0 with the chunk pushed, else the message is.
#pragma once

#include <string>
#include <string_view>

#include "Scripting/LuaModded/Stack.h"

namespace Scripting::LuaModded {

/// Unlike loadstring, it reads past a NUL.
int load(lua_State* L, std::string_view text, const std::string& chunk_name);

/// The path is the chunk's name. Throws IoFailure.
int loadfile(lua_State* L, const std::string& path);

/// The compiled form of the function on top, which stays. Empty unless it is a script's function.
std::string dump(lua_State* L);

}  // namespace Scripting::LuaModded
