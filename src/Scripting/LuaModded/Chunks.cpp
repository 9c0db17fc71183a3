#include "Scripting/LuaModded/Chunks.h"

#include "Platform/Files.h"

namespace Scripting::LuaModded {

int load(lua_State* L, std::string_view text, const std::string& chunk_name) {
  return luaL_loadbuffer(L, text.data(), text.size(), chunk_name.c_str());
}

int loadfile(lua_State* L, const std::string& path) {
  return load(L, Platform::read_file(path), path);
}

std::string dump(lua_State* L) {
  const lua_Writer append = [](lua_State*, const void* block, std::size_t size, void* text) {
    static_cast<std::string*>(text)->append(static_cast<const char*>(block), size);
    return 0;
  };
  std::string text;
  lua_dump(L, append, &text);
  return text;
}

}  // namespace Scripting::LuaModded
