#include "Platform/Socket.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <memory>

namespace Platform {
namespace {

Descriptor tcp_socket(int enabled_option, const std::string& name, int more_flags = 0) {
  Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | more_flags, IPPROTO_TCP));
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

/// Waits for the connect() in progress to end. Throws IoFailure.
void await_connection(const Descriptor& socket, const std::string& name, WaitLimit limit) {
  if (await(socket, POLLOUT, limit) == 0) {
    if (limit) throw IoFailure(name, "connect", no_answer_within(*limit));
    throw IoFailure(name, "connect", errno);
  }
  int error = 0;
  socklen_t size = sizeof error;
  if (::getsockopt(socket.number(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
  if (error != 0) throw IoFailure(name, "connect", error);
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

Descriptor connect_to(Ipv4Address address, std::uint16_t port, WaitLimit limit) {
  const std::string name = endpoint_name(address, port);
  // Without blocking, the wait for the connection can be limited; streams then block in recv().
  Descriptor socket = tcp_socket(SO_KEEPALIVE, name, SOCK_NONBLOCK);
  if (with_address(::connect, socket, address, port) != 0 && errno != EINPROGRESS) {
    throw IoFailure(name, "connect", errno);
  }
  await_connection(socket, name, limit);
  int blocking = 0;
  if (::ioctl(socket.number(), FIONBIO, &blocking) != 0) throw IoFailure(name, "connect", errno);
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
