#include "Platform/Socket.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netdb.h>

#include <memory>

namespace Platform {
namespace {

Descriptor tcp_socket(int enabled_option, const std::string& name) {
  Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP));
  const int on = 1;
  if (!socket || ::setsockopt(socket.number(), SOL_SOCKET, enabled_option, &on, sizeof on) != 0) {
    throw IoFailure(name, "create socket", errno);
  }
  return socket;
}

/// Calls ::bind or ::connect.
template <typename Call>
int with_address(Call call, const Descriptor& socket, Ipv4Address address, std::uint16_t port) {
  const sockaddr_in endpoint{AF_INET, htons(port), {address}, {}};
  return call(socket.number(), reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint);
}

std::string endpoint_name(Ipv4Address address, std::uint16_t port) {
  char dotted[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address, dotted, sizeof dotted);
  return fmt::format("{}:{}", dotted, port);
}

// Besides shortages, accept() passes on the network errors of the connection being accepted.
bool listener_is_broken(int error) {
  return error == EBADF || error == EFAULT || error == EINVAL || error == ENOTSOCK;
}

}  // namespace

std::optional<std::vector<Ipv4Address>> find_addresses(const std::string& host) {
  if (Ipv4Address numeric = 0; ::inet_pton(AF_INET, host.c_str(), &numeric) == 1) {
    return std::vector{numeric};
  }
  addrinfo wanted{};
  wanted.ai_family = AF_INET;
  wanted.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &wanted, &found) != 0) return std::nullopt;
  const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, ::freeaddrinfo);

  std::vector<Ipv4Address> addresses;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    addresses.push_back(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
  }
  return addresses;
}

Descriptor connect_to(Ipv4Address address, std::uint16_t port) {
  const std::string name = endpoint_name(address, port);
  Descriptor socket = tcp_socket(SO_KEEPALIVE, name);
  if (uninterrupted([&] { return with_address(::connect, socket, address, port); }) != 0) {
    throw IoFailure(name, "connect", errno);
  }
  return socket;
}

Listener::Listener(std::uint16_t port)
    : name_(fmt::format("port {}", port)), socket_(tcp_socket(SO_REUSEADDR, name_)) {
  if (with_address(::bind, socket_, htonl(INADDR_ANY), port) != 0 ||
      ::listen(socket_.number(), SOMAXCONN) != 0) {
    throw IoFailure(name_, "listen", errno);
  }
}

Outcome<Descriptor, IoFailure> Listener::accept() {
  Descriptor connection(
      uninterrupted([&] { return ::accept4(socket_.number(), nullptr, nullptr, SOCK_CLOEXEC); }));
  if (connection) return connection;
  if (listener_is_broken(errno)) throw IoFailure(name_, "accept", errno);
  return IoFailure(name_, "accept", errno);
}

}  // namespace Platform
