// Plain function pointers, as the C interface wants them, that run host functions.
//
// A pointer cannot carry a closure, so they come from a small fixed stock for each shape: the
// makers throw ProgramFailure when it is used up, and each pointer must be given back.
#pragma once

#include <functional>

#include "Scripting/LuaModded/HostFunction.h"

namespace Scripting::LuaModded {

/// `function` may return a negative count, or throw, to raise a script error.
lua_CFunction mkCFunctionWrapper(RawHostFunction function);

lua_Reader mkReaderWrapper(std::function<const char*(lua_State*, void*, std::size_t*)> reader);

lua_Writer mkWriterWrapper(std::function<int(lua_State*, const void*, std::size_t, void*)> writer);

/// For a typed host function.
lua_CFunction newhostcfunction(auto typed) {
  return mkCFunctionWrapper(wraphostfunction(std::function(std::move(typed))));
}

/// The pointer must not be called afterwards.
void freehostcfunction(lua_CFunction pointer);
void freehostcfunction(lua_Reader pointer);
void freehostcfunction(lua_Writer pointer);

}  // namespace Scripting::LuaModded
