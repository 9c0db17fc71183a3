#pragma once

#include "proxy/Request.h"

namespace proxy {

/// The afterlife page. When the game moves the character on, a new ascension has begun, so the
/// state is loaded afresh before the page is finished.
Response handle_valhalla(const Request& request);

}  // namespace proxy
