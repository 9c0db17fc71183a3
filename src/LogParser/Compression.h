#pragma once

#include <string>

#include "Text/Integer.h"

namespace LogParser {

/// Replaces the character's turn logs of the ascensions before `ascension` by bzip2 files. A plain
/// file goes only when its compressed one is verified and in place, so neither a failure, which
/// is thrown, nor a kill loses or hides a log. Calls from several threads take turns.
void compress_old_logs(const std::string& character, const Text::Integer& ascension);

}  // namespace LogParser
