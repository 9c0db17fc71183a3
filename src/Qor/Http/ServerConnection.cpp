/*
 * Opens connections to servers, from a URI or from a host and port. The getter made by
 * newConnectionCache runs open_connection, which settles host and port and leaves lookup and
 * connecting to openTCPConnection. Every run of the getter opens a new connection.
 */
#include "Qor/Http/ServerConnection.h"

#include <charconv>

#include "Platform/Socket.h"

namespace Qor::Http {

using Platform::UserFailure;
using Text::print;

Util::ServerConnection openTCPConnection(const std::string& host, std::uint16_t port,
                                         Platform::WaitLimit limit) {
  const auto addresses = Platform::find_addresses(host);
  if (!addresses) throw UserFailure("openTCPConnection: host lookup failure for " + print(host));
  if (addresses->empty()) {
    throw UserFailure("openTCPConnection: no addresses in host entry for " + print(host));
  }
  // Only the first address is tried, and the check above makes sure that there is one.
  Util::ServerConnection connection(Platform::connect_to(addresses->front(), port, limit), "qor");
  if (limit) connection.limit_waits(*limit);
  return connection;
}

Util::ServerConnection open_connection(const Text::Uri& uri, Platform::WaitLimit limit) {
  if (uri.host().empty()) throw UserFailure("no host in " + print(uri));
  // Without digits std::from_chars leaves the 80 in place. A number that does not fit 16 bits,
  // such as 65536, is out of range and throws.
  std::uint16_t port = 80;
  if (std::from_chars(uri.port().begin(), uri.port().end(), port).ec ==
      std::errc::result_out_of_range) {
    throw UserFailure("no such port in " + print(uri));
  }
  return openTCPConnection(std::string(uri.host()), port, limit);
}

Util::ConnectionGetter newConnectionCache(Util::ServerUri server) {
  return [server = std::move(server)] { return open_connection(server.get()); };
}

}  // namespace Qor::Http
