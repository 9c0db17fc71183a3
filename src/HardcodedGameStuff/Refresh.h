// When the data cache is downloaded again: once it is a day old or of another version, with at
// least two hours between attempts. Of checks that run side by side, one downloads.
// Both operations tell their failures on the console and throw nothing.
#pragma once

#include "HardcodedGameStuff/Sources.h"
#include "Platform/Clock.h"

namespace HardcodedGameStuff {

void update_data_files(const DataSources& sources, Platform::UtcTime now);

inline void update_data_files_if_needed(const DataSources& sources) {
  update_data_files(sources, Platform::current_time());
}

}  // namespace HardcodedGameStuff
