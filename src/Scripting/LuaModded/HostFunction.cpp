#include "Scripting/LuaModded/HostFunction.h"

#include <fmt/core.h>

namespace Scripting::LuaModded {
namespace {

constexpr const char* host_function_metatable = "HostImportedFunction";

/// Whether slot 1 is a full userdata that still wears the metatable that callable values get.
bool wears_host_function_metatable(lua_State* L) {
  if (luatype(L, 1) != LuaType::TUSERDATA || !getmetatable(L, 1)) return false;
  getfield(L, registryindex, host_function_metatable);
  const bool wears_it = rawequal(L, -1, -2);
  pop(L, 2);
  return wears_it;
}

}  // namespace

void pushrawhostfunction(lua_State* L, RawHostFunction function) {
  // The address of the word is the handle. The word itself stays null: to the io library, which a
  // script can make take this value for a file, that is a closed one.
  void** const word = static_cast<void**>(newuserdata(L, sizeof(void*)));
  *word = nullptr;
  host_functions(L)[word] = std::make_shared<const RawHostFunction>(std::move(function));

  if (newmetatable(L, host_function_metatable) != 0) {
    pushcfunction(L, hostmethod__gc);
    setfield(L, -2, "__gc");
    pushcfunction(L, hostcallwrapper);
    setfield(L, -2, "__call");
  }
  setmetatable(L, -2);
}

int script_error(lua_State* L, std::string_view text) {
  pushstring(L, text);
  return -1;
}

int argerror(lua_State* L, int argument, std::string_view message) {
  pushstring(L, fmt::format("bad argument #{} to '?' ({})", argument, message));
  return -1;
}

int call_raw(lua_State* L, const RawHostFunction& function) {
  int count = 0;
  try {
    count = function(L);
  } catch (const std::exception& failure) {
    count = script_error(L, failure.what());
  }
  return count >= 0 ? count : lua_error(L);
}

int hostcallwrapper(lua_State* L) { return call_raw(L, hostmethod__call); }

int hostmethod__call(lua_State* L) {
  const HostFunctions& functions = host_functions(L);
  const auto found =
      wears_host_function_metatable(L) ? functions.find(touserdata(L, 1)) : functions.end();
  if (found == functions.end()) {
    return script_error(L, "attempt to call a value that is not a live host function");
  }
  // A share of our own: the script can release the value while the function runs.
  const std::shared_ptr<const RawHostFunction> function = found->second;
  remove(L, 1);
  return (*function)(L);
}

int hostmethod__gc(lua_State* L) {
  if (gettop(L) > 0) host_functions(L).erase(touserdata(L, -1));
  return 0;
}

}  // namespace Scripting::LuaModded
