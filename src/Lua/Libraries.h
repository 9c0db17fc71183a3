#pragma once

struct lua_State;

namespace Lua {

/// Opens all of Lua's standard libraries. The few functions that crash on absurd arguments, the
/// pattern matchers and unpack, are made to raise an error for them instead.
void open_guarded_libraries(lua_State* L);

}  // namespace Lua
