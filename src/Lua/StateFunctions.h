// The host functions for the request's state; docs/scripting.md describes each.
// They change only the state cell. The pipeline saves it.
#pragma once

#include <string>

#include "Lua/Host.h"

namespace Lua {

std::string get_state(const Host& host, const std::string& stateset, const std::string& name);
void set_state(const Host& host, const std::string& stateset, const std::string& name,
               const std::string& value);
void reset_fight_state(const Host& host);
std::string can_read_state(const Host& host);

}  // namespace Lua
