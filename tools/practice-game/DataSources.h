#pragma once

#include <optional>
#include <string>

namespace PracticeGame {

/// The made-up text under `path` on the sites that the data cache is downloaded from, if any.
std::optional<std::string> data_source(const std::string& path);

}  // namespace PracticeGame
