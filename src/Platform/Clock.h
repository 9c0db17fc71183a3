#pragma once

#include <chrono>
#include <string>

namespace Platform {

using Duration = std::chrono::microseconds;
using UtcTime = std::chrono::sys_time<Duration>;

/// A moment together with the time zone that it is to be shown in.
struct LocalTime {
  UtcTime utc;
  std::chrono::seconds offset;  ///< East of Greenwich is positive.
  std::string zone;             ///< The zone's abbreviation; empty when it has none.
};

UtcTime current_time();

LocalTime in_local_zone(UtcTime time);

}  // namespace Platform
