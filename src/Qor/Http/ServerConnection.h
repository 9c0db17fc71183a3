// Opening connections to servers. None is ever shared or used again.
#pragma once

#include <cstdint>
#include <string>

#include "Qor/Util/Session.h"

namespace Qor::Http {

/// With a limit, connecting and then each wait for bytes from the server fail once it runs out;
/// without one, they last as long as it takes. Throws IoFailure.
Util::ServerConnection openTCPConnection(const std::string& host, std::uint16_t port,
                                         Platform::WaitLimit limit = std::nullopt);

/// To the URI's host and port; without a port to 80, whatever the scheme. Throws IoFailure.
Util::ServerConnection open_connection(const Text::Uri& uri,
                                       Platform::WaitLimit limit = std::nullopt);

/// Opens nothing yet, so an unusable `server` fails only when the getter is run. The connections
/// have no time limit.
Util::ConnectionGetter newConnectionCache(Util::ServerUri server);

}  // namespace Qor::Http
