// The host functions for items and recipes; docs/scripting.md describes each.
// Every call looks at the cache file, so a refresh shows at once.
#pragma once

#include <string>

namespace Lua {

std::string get_item_data_by_name(const std::string& name);
std::string get_item_data_by_id(const std::string& id);
std::string get_recipes();

}  // namespace Lua
