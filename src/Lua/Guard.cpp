/*
 * Stands between the interpreter and the raw host functions: register_raw_function wraps each in a
 * closure that calls runluafunction, which logs a success and turns a std::exception into a script
 * error.
 */
#include "Lua/Guard.h"

#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Scripting/LuaModded/HostFunction.h"

namespace Lua {

using namespace Scripting::LuaModded;

int runluafunction(const char* name, const RawHostFunction& function, lua_State* L) {
  try {
    const int count = function(L);
    Logging::lua_log_line(std::string("runluafunction ") + name);
    return count;
  } catch (const std::exception& failure) {
    Logging::console_line(std::string("lua error: ") + failure.what());
    return script_error(L, failure.what());
  }
}

void register_raw_function(lua_State* L, const char* name, RawHostFunction function) {
  // The closure owns the function but holds only a pointer to the name, which the log line of each
  // successful call reads.
  pushrawhostfunction(L, [name, function = std::move(function)](lua_State* caller) {
    return runluafunction(name, function, caller);
  });
  setglobal(L, name);
}

void varnholt_debug_print(const std::string& text) {
  Logging::lua_log_line("varnholt_debug_print: " + text);
}

}  // namespace Lua
