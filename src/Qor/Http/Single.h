// Requests that each open, and close, a connection of their own. Whatever fails throws.
#pragma once

#include "Qor/Http/Message.h"
#include "Qor/Http/Redirect.h"

namespace Qor::Http {

/// One exchange with any server. Every status is a result; no redirect is followed. `limit` is
/// that of open_connection.
Response simpleHTTP(const Text::Uri& absolute_uri, const Text::FormFields& fields, Headers headers,
                    Platform::WaitLimit limit = std::nullopt);

enum class Redirects { follow, leave };

/// One page of the game, with no time limit. When redirects are followed, the result's headers
/// begin with their Set-Cookie headers.
Util::PageResult httpRequestSingle(const Util::PageRequest& page, const RequestContext& context,
                                   Redirects redirects, RedirectBudget budget = {});

inline Util::PageResult httpRequestFollow(const Util::PageRequest& page,
                                          const RequestContext& context) {
  return httpRequestSingle(page, context, Redirects::follow);
}

}  // namespace Qor::Http
