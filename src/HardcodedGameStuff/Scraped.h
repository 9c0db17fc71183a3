// Three tables that are picked out of program texts written for other purposes.
// What does not look as expected gives fewer entries, not a failure.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Text/Form.h"
#include "Text/Integer.h"

namespace HardcodedGameStuff {

using Semirares = std::vector<std::string>;

/// For each choice its "choice number" and, as a printed list, its "spoilers".
using ChoiceSpoilers = std::vector<Text::Fields>;

/// For each group its name and its item numbers.
using PulverizeGroups = std::vector<std::pair<std::string, std::vector<Text::Integer>>>;

Semirares parse_semirares(std::string_view text);

ChoiceSpoilers parse_choice_spoilers(std::string_view text);

/// Throws UserFailure unless exactly one line names the groups.
PulverizeGroups parse_pulverize_groups(std::string_view text);

}  // namespace HardcodedGameStuff
