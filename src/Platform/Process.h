// How the process begins and ends.
#pragma once

#include <functional>
#include <string_view>

namespace Platform {

/// Part of the User-Agent that the game sees. It is the same on every system.
inline constexpr std::string_view platform_name = "macosx";

/// Readies the process for serving, with SIGPIPE ignored, and moves into ../Resources, seen from
/// the executable. Throws IoFailure.
void platform_init();

/// Runs when the listening socket has been opened. This platform has nothing to do then.
inline void platform_server_hook() {}

/// Runs `work` on another thread until a Ctrl-C, then `farewell`, then ends the process with
/// success. It does not wait long for a farewell that is stuck. For the main thread only.
[[noreturn]] void run_until_interrupted(std::function<void()> work,
                                        const std::function<void()>& farewell);

/// Ends the process, whatever its other threads are doing, as soon as no ExitDelay is left.
[[noreturn]] void end_process(int status);

/// Hands back to the system the memory that the allocator holds unused, after a burst of work.
void give_memory_back();

/// Keeps end_process waiting while it lives, so that a short write is not cut in two.
/// One thread must not hold two.
class ExitDelay {
 public:
  ExitDelay();
  ExitDelay(const ExitDelay&) = delete;
  ~ExitDelay();
};

}  // namespace Platform
