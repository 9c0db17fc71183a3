// No two scripts execute at the same instant: they may rely on that, and Lua's os library does.
// A run holds this lock whenever it touches its interpreter, for any touch can start a finalizer
// or a metamethod, and lets go of it while a host function reads files or waits for the game.
#pragma once

#include <mutex>

namespace Lua {

inline std::mutex interpreter_lock;

/// For host functions only. `work` must not touch the interpreter, but may start another run.
auto without_interpreter_lock(auto work) {
  struct Released {
    Released() { interpreter_lock.unlock(); }
    ~Released() { interpreter_lock.lock(); }
  } const released;
  return work();
}

}  // namespace Lua
