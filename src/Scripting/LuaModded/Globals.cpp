#include "Scripting/LuaModded/Globals.h"

namespace Scripting::LuaModded {
namespace {

using Platform::UserFailure;

/// An error value that has no text stays on the stack.
void call_or_throw(lua_State* L, int arguments, int results) {
  if (call(L, arguments, results) == 0) return;
  const std::string message = tostring(L, -1);
  if (isstring(L, -1)) pop(L, 1);
  throw UserFailure(message);
}

/// (table, key) -> table[key]
int index_value(lua_State* L) {
  settop(L, 2);
  gettable(L, 1);
  return 1;
}

void replace_by_field(lua_State* L, std::string_view name) {
  pushcfunction(L, index_value);
  insert(L, -2);
  pushstring(L, name.substr(0, name.find('\0')));
  call_or_throw(L, 2, 1);
}

}  // namespace

void getglobalpath(lua_State* L, std::string_view path) {
  std::size_t start = path.find_first_not_of('.');
  if (start == std::string_view::npos) throw UserFailure("the path of a global names nothing");
  pushvalue(L, globalsindex);
  while (start != std::string_view::npos) {
    const std::size_t end = path.find('.', start);
    replace_by_field(L, path.substr(start, end - start));
    start = path.find_first_not_of('.', end);
  }
}

void callglobal(lua_State* L, std::string_view path, const PushArguments& push_arguments, int count,
                int results) {
  getglobalpath(L, path);
  push_arguments();
  call_or_throw(L, count, results);
}

}  // namespace Scripting::LuaModded
