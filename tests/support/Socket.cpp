/*
 * Sets up loopback ports and connected socket pairs with which a test plays the other side of a
 * connection. A failing system call throws through check().
 */
#include "support/Socket.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include "Platform/Failure.h"
#include "Platform/Socket.h"

namespace Support {
namespace {

using Platform::Descriptor;

void check(int result, const char* operation) {
  if (result < 0) throw Platform::IoFailure("test socket", operation, errno);
}

std::pair<int, int> socket_pair() {
  int ends[2];
  check(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), "create");
  return {ends[0], ends[1]};
}

}  // namespace

ReservedPort::ReservedPort() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  const int on = 1;
  // Port 0 lets the kernel choose a free one; getsockname below writes the choice back into
  // `address`.
  sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
  socklen_t size = sizeof address;
  check(::bind(socket_.number(), reinterpret_cast<sockaddr*>(&address), size), "bind");
  // Lets another socket with the same option bind to this port while it is held here.
  check(::setsockopt(socket_.number(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on), "share");
  check(::getsockname(socket_.number(), reinterpret_cast<sockaddr*>(&address), &size), "name");
  number_ = ntohs(address.sin_port);
}

// A listener with a backlog of 0 holds one connection; the handshakes of later ones are dropped.
UnansweredPort::UnansweredPort() {
  check(::listen(port_.socket().number(), 0), "listen");
  queued_ = Platform::connect_to(htonl(INADDR_LOOPBACK), port_.number());
}

FedStream::FedStream(std::string_view bytes) : FedStream(bytes, socket_pair()) {}

FedStream::FedStream(std::string_view bytes, std::pair<int, int> ends)
    : ours_(Descriptor(ends.first), "test"), peer_(Descriptor(ends.second), "test") {
  // Nobody reads yet, so the bytes have to fit into the socket's buffer.
  std::ignore = peer_.write(bytes);
  ::shutdown(ends.second, SHUT_WR);
}

std::string FedStream::written() {
  // Without this close the peer would see no end of the data, and read_rest would keep waiting.
  ours_.close();
  return *peer_.read_rest();
}

void reset_on_close(int socket) {
  // With a linger time of zero, closing drops unsent data and sends a reset.
  const linger at_once{1, 0};
  check(::setsockopt(socket, SOL_SOCKET, SO_LINGER, &at_once, sizeof at_once), "linger");
}

}  // namespace Support
