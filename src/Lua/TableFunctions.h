// The raw host functions that hand game data to scripts as tables; docs/scripting.md describes
// each. They ignore their arguments and read their source anew at every call.
#pragma once

#include "Lua/Host.h"

namespace Lua {

int get_status_info(const Host& host, lua_State* L);
int get_inventory_counts(const Host& host, lua_State* L);
int get_semirare_encounters(lua_State* L);
int get_fallback_choicespoilers(lua_State* L);
int get_pulverize_groups(lua_State* L);

}  // namespace Lua
