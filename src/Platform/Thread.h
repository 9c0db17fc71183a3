#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Platform {

namespace detail {
void run_on_own_thread(std::function<void()> work);
}

/// Runs `work` on a thread that does nothing else meanwhile and that nobody waits for. A failure
/// that escapes it is one line on standard error. Throws IoFailure when no thread can be had.
template <typename Work>
void spawn(Work work) {
  // Shared only because std::function will not hold what cannot be copied.
  detail::run_on_own_thread([owned = std::make_shared<Work>(std::move(work))] { (*owned)(); });
}

}  // namespace Platform
