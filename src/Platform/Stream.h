#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Descriptor.h"
#include "Platform/Outcome.h"
#include "Platform/Wait.h"

namespace Platform {

/// Why a read, a write or the parsing of a message on a connection failed.
struct ConnectionFailure {
  enum Kind { ErrorClosed, ErrorReset, ErrorParse, ErrorMisc };

  Kind kind;
  std::string text = {};  ///< For ErrorParse and ErrorMisc.
};

template <typename T>
using StreamResult = Outcome<T, ConnectionFailure>;

struct Written {};

/// A connected socket, read by lines and blocks. It waits for the peer as long as it takes, unless
/// limit_waits() limits the waits of reading.
class Stream {
 public:
  /// `peer` names the other side in failure texts.
  Stream(Descriptor socket, std::string peer)
      : socket_(std::move(socket)), peer_(std::move(peer)) {}

  /// The next line with its line break; what is left without one, or nothing, at the end.
  StreamResult<std::string> read_line();

  /// Exactly `size` bytes, else ErrorClosed. Memory is taken only as the bytes arrive.
  StreamResult<std::string> read_block(std::uint64_t size);

  /// Everything until the peer closes.
  StreamResult<std::string> read_rest();

  /// With `more_follows`, the bytes wait for the next write or for the close, to travel with it.
  StreamResult<Written> write(std::string_view bytes, bool more_follows = false);

  /// Reading fails once more than `bytes` further ones have come in.
  void limit_input(std::size_t bytes) { input_allowed_ = bytes; }

  /// From here on, reading fails with ErrorMisc when the peer sends nothing for `limit`.
  void limit_waits(std::chrono::milliseconds limit) { wait_limit_ = limit; }

  /// Declares that nothing more will be read. From here on, write() and close() discard what the
  /// peer still sends: left unread, it would reset the connection and cost the peer our answer.
  void ignore_further_input() { ignoring_input_ = true; }

  void close();

 private:
  /// Adds to the buffer what has arrived; false at the end of the stream.
  StreamResult<bool> fill();
  std::size_t buffered() const { return buffer_.size() - consumed_; }
  std::string take_buffered(std::size_t size);
  void await_room_to_write();
  bool discard_input();
  void linger();
  ConnectionFailure failure_of(std::string_view operation) const;

  Descriptor socket_;
  std::string peer_;
  std::string buffer_;
  std::size_t consumed_ = 0;
  std::size_t input_allowed_ = SIZE_MAX;
  WaitLimit wait_limit_;
  bool ignoring_input_ = false;
};

}  // namespace Platform
