// Boils a turn log down to where its turns were spent, in lines such as "[12-15] The Cellar".
// The turn in progress at the end of the log is left out. Progress goes to the console.
#pragma once

#include <string>
#include <vector>

#include "LogParser/Bytes.h"

namespace LogParser {

/// Holds one line of the log at a time. Throws for a damaged one.
std::vector<std::string> summarize_detailed_log(ByteSource& log);

std::vector<std::string> summarize_detailed_log(std::string_view log_text);

}  // namespace LogParser
