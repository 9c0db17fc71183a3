/*
 * Does arithmetic on times as whole seconds plus a fraction, and finds the local zone of a moment.
 * The FineDuration constructor normalizes the fraction, so subtraction can pass it raw
 * differences.
 */
#include "Platform/Clock.h"

#include <ctime>

namespace Platform {

FineDuration::FineDuration(std::chrono::seconds whole_seconds, Picoseconds part) {
  // Floor rounds down for negative parts too: 2 s and -0.5 s carry -1 s and become 1 s and 0.5 s.
  // Comparison field by field depends on this.
  const auto carried = std::chrono::floor<std::chrono::seconds>(part);
  whole = whole_seconds + carried;
  fraction = part - carried;
}

FineDuration operator-(const FineDuration& later, const FineDuration& earlier) {
  return {later.whole - earlier.whole, later.fraction - earlier.fraction};
}

FineTime::FineTime(UtcTime time) {
  const auto whole = std::chrono::floor<std::chrono::seconds>(time.time_since_epoch());
  since_1970 = {whole, time.time_since_epoch() - whole};
}

UtcTime current_time() { return std::chrono::floor<Duration>(std::chrono::system_clock::now()); }

LocalTime in_local_zone(UtcTime time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  // A null zone name must not reach std::string.
  return {time, std::chrono::seconds(local.tm_gmtoff), local.tm_zone ? local.tm_zone : ""};
}

}  // namespace Platform
