// How the process begins and ends.
#pragma once

#include <functional>
#include <string_view>

namespace Platform {

/// Part of the User-Agent that the game sees. It is the same on every system.
inline constexpr std::string_view platform_name = "macosx";

/// Ignores SIGPIPE and moves into ../Resources, seen from the executable. Throws IoFailure.
void platform_init();

/// Runs when the listening socket has been opened. This platform has nothing to do then.
inline void platform_server_hook() {}

/// Has `action` run, on a thread of its own, at the first Ctrl-C.
/// Call it before any other thread is started.
void on_interrupt(std::function<void()> action);

/// Ends the process, whatever its other threads are doing, as soon as no ExitDelay is left.
[[noreturn]] void end_process(int status);

/// Keeps end_process waiting while it lives, so that a short write is not cut in two.
/// One thread must not hold two.
class ExitDelay {
 public:
  ExitDelay();
  ExitDelay(const ExitDelay&) = delete;
  ~ExitDelay();
};

}  // namespace Platform
