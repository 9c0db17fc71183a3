// The player's settings (the character, ascension and day maps) as one JSON object, so that a
// copy can be kept on the game's server. Both directions need a loaded state whose session map
// says which character, ascension and day it is.
#pragma once

#include <string>
#include <vector>

#include "State/Maps.h"
#include "Text/Json.h"

namespace State {

Text::Json export_state_json(const StateMaps& cell);

/// Takes the character map if `stored` is of this character, then the ascension map if it is of
/// this ascension too, then the day map if of this day. Returns the names of what it took.
/// Throws for a malformed `stored`, and then leaves the cell as it was.
std::vector<std::string> import_state_json(StateMaps& cell, Text::JsonValue stored);

}  // namespace State
