#pragma once

#include <optional>
#include <string>

namespace LogParser {

/// The HTML listing of all turn logs, or the summary of the one that `which` names, encoded as the
/// listing's links have it. Throws for a log that is damaged or does not exist.
std::string custom_logs_page(const std::optional<std::string>& which);

}  // namespace LogParser
