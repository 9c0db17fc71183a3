// A copy of the player's settings on the game's server, as one member of the JSON object that the
// game keeps for the action bar. Its other members are the player's and go back as they came.
#pragma once

#include "proxy/Request.h"

namespace proxy {

Response handle_custom_store_settings(const Request& request);
Response handle_custom_load_settings(const Request& request);

}  // namespace proxy
