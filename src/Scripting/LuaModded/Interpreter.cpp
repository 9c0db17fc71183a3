#include "Scripting/LuaModded/Interpreter.h"

namespace Scripting::LuaModded {

// The host functions ride in the user data of the default allocator, which makes no use of it.

Interpreter newstate() {
  auto functions = std::make_unique<HostFunctions>();
  Interpreter state(luaL_newstate());
  if (!state) throw std::bad_alloc();
  lua_setallocf(state.get(), lua_getallocf(state.get(), nullptr), functions.release());
  return state;
}

HostFunctions& host_functions(lua_State* L) {
  void* functions = nullptr;
  lua_getallocf(L, &functions);
  return *static_cast<HostFunctions*>(functions);
}

void closestate::operator()(lua_State* L) const {
  const std::unique_ptr<HostFunctions> functions(&host_functions(L));
  lua_close(L);
}

}  // namespace Scripting::LuaModded
