// The host functions of the chat script; docs/scripting.md describes each. Chat requests load no
// state and run side by side, so these keep files of their own and change them under a lock.
#pragma once

#include <string>

#include "Lua/Host.h"

namespace Lua {

std::string get_character_name(const Host& host);
std::string get_chat_state(const Host& host, const std::string& key);
void set_chat_state(const Host& host, const std::string& key, const std::string& value);
std::string get_player_id(const Host& host, const std::string& player);

}  // namespace Lua
