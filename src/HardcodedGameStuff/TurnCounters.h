#pragma once

#include <string>

#include "Qor/Info.h"

namespace HardcodedGameStuff {

/// Adds a counter that starts at the pane's turn to the ascension's "turn counters", a printed
/// list numbered from 1, and stores the state. A list that does not read is a UserFailure and
/// stays as it is.
void add_turn_counter(const std::string& name, const Text::Integer& length,
                      const Qor::ConnRefT& conn, const Qor::CharpaneInfo& pane);

}  // namespace HardcodedGameStuff
