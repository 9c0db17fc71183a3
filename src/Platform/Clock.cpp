#include "Platform/Clock.h"

#include <ctime>

namespace Platform {

UtcTime current_time() { return std::chrono::floor<Duration>(std::chrono::system_clock::now()); }

LocalTime in_local_zone(UtcTime time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  return {time, std::chrono::seconds(local.tm_gmtoff), local.tm_zone ? local.tm_zone : ""};
}

}  // namespace Platform
