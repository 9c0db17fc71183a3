// Making and closing interpreter states. A state is used by one thread at a time.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>

#include "Scripting/LuaModded/Stack.h"

namespace Scripting::LuaModded {

/// Runs the finalizers, then releases every host function of the state. After a state that took
/// much memory, gives back to the system what the process no longer uses.
struct closestate {
  void operator()(lua_State* L) const;
};

using Interpreter = std::unique_ptr<lua_State, closestate>;

/// Without libraries. Throws std::bad_alloc.
Interpreter newstate();

/// Finds its arguments in slots 1 to the top and returns how many results it has pushed.
/// A negative count raises the value on top as the script's error.
using RawHostFunction = std::function<int(lua_State*)>;

/// A state's live host functions, by the address of the userdata that stands for each.
/// It lies outside the interpreter, where no script can forge an entry or lose one.
using HostFunctions = std::unordered_map<const void*, std::shared_ptr<const RawHostFunction>>;

/// `L` is a state from newstate, or one of its threads.
HostFunctions& host_functions(lua_State* L);

}  // namespace Scripting::LuaModded
