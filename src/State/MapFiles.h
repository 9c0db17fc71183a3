// The files of the state directory. Each holds one printed map and a line break.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "Text/Notation.h"

namespace State {

/// "<part>-<part>....state". Whatever the parts hold, the name stays inside the directory.
std::string map_file_name(std::initializer_list<std::string_view> parts);

/// A missing file is the empty map, after a line on the console. A damaged one is a
/// ProgramFailure that names it; one that cannot be read is an IoFailure.
Text::Map read_map_file(const std::string& name);

/// Replaces the file in one step. Throws IoFailure and leaves the old content.
void write_map_file(const std::string& name, const Text::Map& map);

/// Removes what writes that a kill cut short left in the state directory. Throws IoFailure.
void remove_unfinished_writes();

}  // namespace State
