#include "Platform/Wait.h"

#include <fmt/chrono.h>
#include <poll.h>

namespace Platform {

int await(const Descriptor& socket, int events, WaitLimit limit) {
  pollfd watched{socket.number(), static_cast<short>(events), 0};
  const int timeout_ms = limit ? static_cast<int>(limit->count()) : -1;
  uninterrupted([&] { return ::poll(&watched, 1, timeout_ms); });
  return watched.revents;
}

std::string no_answer_within(std::chrono::milliseconds limit) {
  return fmt::format("no answer within {}", std::chrono::duration<double>(limit));
}

}  // namespace Platform
