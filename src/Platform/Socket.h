// TCP over IPv4: finding hosts, connecting and listening.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Descriptor.h"
#include "Platform/Failure.h"
#include "Platform/Outcome.h"
#include "Platform/Wait.h"

namespace Platform {

/// In network byte order.
using Ipv4Address = std::uint32_t;

/// Absent when the lookup fails. A host in dotted decimal form is not looked up.
std::optional<std::vector<Ipv4Address>> find_addresses(const std::string& host);

/// A connected socket with keep-alive set. Throws IoFailure, also when `limit` runs out first.
Descriptor connect_to(Ipv4Address address, std::uint16_t port, WaitLimit limit = std::nullopt);

/// Listens on every local interface.
class Listener {
 public:
  /// Throws an IoFailure that names the port.
  explicit Listener(std::uint16_t port);

  /// Waits for the next connection. A failure that can pass, such as a lack of descriptors, is
  /// returned; any other is thrown.
  Outcome<Descriptor, IoFailure> accept();

 private:
  std::string name_;
  Descriptor socket_;
};

}  // namespace Platform
