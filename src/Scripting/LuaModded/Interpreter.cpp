#include "Scripting/LuaModded/Interpreter.h"

#include <algorithm>
#include <cstdlib>

#include "Platform/Process.h"

namespace Scripting::LuaModded {
namespace {

/// What rides in the user data of the allocator.
struct Household {
  HostFunctions functions;
  /// Since the allocator was set, which is after the state had taken a little.
  std::ptrdiff_t held = 0;
  std::ptrdiff_t most_held = 0;
};

// A script that held much in small blocks leaves them free but resident, since the allocator gives
// back only what lies at the top of its heap; so a state that took this much is followed by a trim.
constexpr std::ptrdiff_t large_state = 32 << 20;

/// Allocates as Lua's default allocator does, and counts.
void* allocate(void* data, void* block, std::size_t old_size, std::size_t new_size) {
  auto& household = *static_cast<Household*>(data);
  if (new_size == 0) {
    std::free(block);
    household.held -= static_cast<std::ptrdiff_t>(old_size);
    return nullptr;
  }
  void* const moved = std::realloc(block, new_size);
  if (moved) {
    household.held += static_cast<std::ptrdiff_t>(new_size) - static_cast<std::ptrdiff_t>(old_size);
    household.most_held = std::max(household.most_held, household.held);
  }
  return moved;
}

Household& household_of(lua_State* L) {
  void* household = nullptr;
  lua_getallocf(L, &household);
  return *static_cast<Household*>(household);
}

}  // namespace

Interpreter newstate() {
  auto household = std::make_unique<Household>();
  Interpreter state(luaL_newstate());
  if (!state) throw std::bad_alloc();
  // Both allocators take their blocks from malloc, so either may free what the other took.
  lua_setallocf(state.get(), allocate, household.release());
  return state;
}

HostFunctions& host_functions(lua_State* L) { return household_of(L).functions; }

void closestate::operator()(lua_State* L) const {
  const std::unique_ptr<Household> household(&household_of(L));
  lua_close(L);
  if (household->most_held > large_state) Platform::give_memory_back();
}

}  // namespace Scripting::LuaModded
