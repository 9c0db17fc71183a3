// The host functions that fetch the character pane; docs/scripting.md describes each.
#pragma once

#include <string>

#include "Lua/Host.h"
#include "Text/Integer.h"

namespace Lua {

Text::Integer get_turns_this_run(const Host& host);
std::string get_charpane_info(const Host& host);
std::string add_counter(const Host& host, const std::string& name, const std::string& length);

}  // namespace Lua
