#pragma once

#include "HardcodedGameStuff/Sources.h"

namespace HardcodedGameStuff {

/// Rebuilds the five tables of the cache, one after the other. Throws the first failure; the
/// table that it met and those after it keep their old content.
void download_data_files(const DataSources& sources);

}  // namespace HardcodedGameStuff
