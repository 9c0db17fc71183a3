#pragma once

#include <string>

#include "HardcodedGameStuff/Sources.h"

namespace HardcodedGameStuff {

/// "v" and the version number.
std::string get_current_version();

/// Asks the home site at every call. "?" when the answer is no version; throws when there is none,
/// also when the site keeps silent for the sources' wait limit.
std::string get_latest_version(const DataSources& sources);

}  // namespace HardcodedGameStuff
