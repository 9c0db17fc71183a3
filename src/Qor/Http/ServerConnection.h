// Opening connections to servers. None is ever shared or used again.
#pragma once

#include <cstdint>
#include <string>

#include "Qor/Util/Session.h"

namespace Qor::Http {

/// Throws IoFailure.
Util::ServerConnection openTCPConnection(const std::string& host, std::uint16_t port);

/// To the URI's host and port; without a port to 80, whatever the scheme. Throws IoFailure.
Util::ServerConnection open_connection(const Text::Uri& uri);

/// Opens nothing yet, so an unusable `server` fails only when the getter is run.
Util::ConnectionGetter newConnectionCache(Util::ServerUri server);

}  // namespace Qor::Http
