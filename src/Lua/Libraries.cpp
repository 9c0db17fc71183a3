/*
 * Opens the standard libraries, then puts a wrapper in the place of unpack and of each pattern
 * function. A wrapper checks its arguments and then runs the original, which guard stored as its
 * first upvalue. The libraries must be open before guard can find the originals.
 */
#include "Lua/Libraries.h"

#include <algorithm>
#include <cstdint>

#include "Scripting/LuaModded/Stack.h"

namespace Lua {
namespace {

using namespace Scripting::LuaModded;

// A direct C call, so the original finds the arguments in their own slots and its result count is
// passed on. It suits just C functions that have no upvalues of their own.
int call_original(lua_State* L) { return tocfunction(L, upvalueindex(1))(L); }

/// The matcher recurses, without a limit of its own, for every repetition and capture.
int guarded_match(lua_State* L) {
  constexpr std::ptrdiff_t deepest_pattern = 5000;
  const auto recurses = [](char c) {
    return std::string_view("?*+-()").find(c) != std::string_view::npos;
  };
  // Escaped characters count too, so "%-" adds one. 5000 pass and 5001 raise.
  if (isstring(L, 2) && std::ranges::count_if(tostring(L, 2), recurses) > deepest_pattern) {
    return luaL_error(L, "pattern too complex");
  }
  return call_original(L);
}

int guarded_find(lua_State* L) {
  // A plain search does not use the matcher, so its text may hold any number of these characters.
  const bool plain = toboolean(L, 4);
  return plain ? call_original(L) : guarded_match(L);
}

/// The count of values overflows before the library checks it.
int guarded_unpack(lua_State* L) {
  const std::int64_t first = luaL_optint(L, 2, 1);
  const std::int64_t last = luaL_optint(L, 3, static_cast<int>(istable(L, 1) ? objlen(L, 1) : 0));
  // The count is last - first + 1, hence ">=". In 64 bits, -2147483648 to 2147483647 gives a
  // difference of 4294967295, where an int would overflow.
  if (last - first >= LUAI_MAXCSTACK) return luaL_error(L, "too many results to unpack");
  return call_original(L);
}

void guard(lua_State* L, int table, const char* name, lua_CFunction guarded) {
  getfield(L, table, name);
  pushcclosure(L, guarded, 1);
  setfield(L, table, name);
}

}  // namespace

void open_guarded_libraries(lua_State* L) {
  openlibs(L);
  guard(L, globalsindex, "unpack", guarded_unpack);
  getglobal(L, "string");
  // An absolute index, since guard pushes values before it uses the table again.
  const int string_library = gettop(L);
  guard(L, string_library, "find", guarded_find);
  for (const char* name : {"match", "gmatch", "gfind", "gsub"}) {
    guard(L, string_library, name, guarded_match);
  }
  pop(L, 1);
}

}  // namespace Lua
