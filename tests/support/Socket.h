// Plain sockets on the loopback address, for playing the other side.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Stream.h"

namespace Support {

/// A free port, held so that nobody else is given it. It refuses connections until someone
/// listens on it; a listener that allows address reuse may.
class ReservedPort {
 public:
  ReservedPort();

  std::uint16_t number() const { return number_; }
  std::string url() const { return loopback_url(number_); }
  const Platform::Descriptor& socket() const { return socket_; }

  static std::string loopback_url(std::uint16_t port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/";
  }

 private:
  Platform::Descriptor socket_;
  std::uint16_t number_;
};

/// A port that is listened on, but whose queue of connections is already full: a connection to
/// it is never answered.
class UnansweredPort {
 public:
  UnansweredPort();

  std::uint16_t number() const { return port_.number(); }
  std::string url() const { return port_.url(); }

 private:
  ReservedPort port_;
  Platform::Descriptor queued_;
};

/// A connection whose peer has sent `bytes`, at most some 100 KB, and then ended its side.
class FedStream {
 public:
  explicit FedStream(std::string_view bytes);

  Platform::Stream& ours() { return ours_; }

  /// Closes our end and returns what was written to it.
  std::string written();

 private:
  FedStream(std::string_view bytes, std::pair<int, int> ends);

  Platform::Stream ours_;
  Platform::Stream peer_;
};

/// Makes closing the socket reset the connection.
void reset_on_close(int socket);

}  // namespace Support
