// The raw host functions that take a game URL and a parameter table; docs/scripting.md describes
// each.
#pragma once

#include "Lua/Host.h"

namespace Lua {

int make_href(lua_State* L);

/// `submit_page`. The page passes the request's whole page pipeline before this returns.
int submit_page_func(const Host& host, lua_State* L);

}  // namespace Lua
