#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Platform {

using Duration = std::chrono::microseconds;
using UtcTime = std::chrono::sys_time<Duration>;

using Picoseconds = std::chrono::duration<std::int64_t, std::pico>;

/// A span of time to the picosecond, of any length: picoseconds alone would not reach back to
/// 1970 in 64 bits. It orders as the span that it stands for.
struct FineDuration {
  std::chrono::seconds whole{};
  Picoseconds fraction{};  ///< At least zero and below a second.

  FineDuration() = default;
  FineDuration(std::chrono::seconds whole_seconds, Picoseconds part = {});
  auto operator<=>(const FineDuration&) const = default;
};

FineDuration operator-(const FineDuration& later, const FineDuration& earlier);

/// A moment to the picosecond, such as a stamp file can give it.
struct FineTime {
  FineDuration since_1970;

  FineTime() = default;
  FineTime(UtcTime time);  // NOLINT(google-explicit-constructor): it loses nothing.
  explicit FineTime(FineDuration since) : since_1970(since) {}
};

inline FineDuration operator-(const FineTime& later, const FineTime& earlier) {
  return later.since_1970 - earlier.since_1970;
}

/// A moment together with the time zone that it is to be shown in.
struct LocalTime {
  UtcTime utc;
  std::chrono::seconds offset;  ///< East of Greenwich is positive.
  std::string zone;             ///< The zone's abbreviation; empty when it has none.
};

UtcTime current_time();

LocalTime in_local_zone(UtcTime time);

}  // namespace Platform
