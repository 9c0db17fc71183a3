#pragma once

#include "proxy/Request.h"

namespace proxy {

/// The handler of the page queue: loads the state, or goes on without, and dispatches.
Response proxy_handler(const PageRequest& page, const SessionHandle& session);

/// Chooses the handler by the exact path.
Response dispatch_special_path(const Request& request);

}  // namespace proxy
