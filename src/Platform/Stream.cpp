#include "Platform/Stream.h"

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <chrono>

#include "Platform/Failure.h"

namespace Platform {
namespace {

using ReceiveBuffer = std::array<char, 64 * 1024>;

constexpr std::chrono::milliseconds linger_silence{5000};
constexpr std::chrono::seconds longest_linger{30};

ssize_t receive(const Descriptor& socket, ReceiveBuffer& buffer) {
  return uninterrupted([&] { return ::recv(socket.number(), buffer.data(), buffer.size(), 0); });
}

}  // namespace

StreamResult<std::string> Stream::read_line() {
  for (std::size_t searched = 0;;) {
    const std::size_t end = buffer_.find('\n', consumed_ + searched);
    if (end != std::string::npos) return take_buffered(end + 1 - consumed_);
    searched = buffered();
    const auto more = fill();
    if (!more) return more.failure();
    if (!*more) return take_buffered(searched);
  }
}

StreamResult<std::string> Stream::read_block(std::uint64_t size) {
  while (buffered() < size) {
    const auto more = fill();
    if (!more) return more.failure();
    if (!*more) return ConnectionFailure{ConnectionFailure::ErrorClosed};
  }
  return take_buffered(size);
}

StreamResult<std::string> Stream::read_rest() {
  for (;;) {
    const auto more = fill();
    if (!more) return more.failure();
    if (!*more) return take_buffered(buffered());
  }
}

StreamResult<Written> Stream::write(std::string_view bytes, bool more_follows) {
  const int flags = MSG_NOSIGNAL | MSG_DONTWAIT | (more_follows ? MSG_MORE : 0);
  while (!bytes.empty()) {
    const ssize_t count = ::send(socket_.number(), bytes.data(), bytes.size(), flags);
    if (count >= 0) {
      bytes.remove_prefix(count);
    } else if (errno == EAGAIN || errno == EINTR) {
      await_room_to_write();
    } else {
      return failure_of("write");
    }
  }
  return Written{};
}

void Stream::close() {
  if (socket_ && ignoring_input_) linger();
  socket_ = Descriptor();
}

StreamResult<bool> Stream::fill() {
  buffer_.erase(0, std::exchange(consumed_, 0));
  if (wait_limit_ && await(socket_, POLLIN, wait_limit_) == 0) {
    return ConnectionFailure{ConnectionFailure::ErrorMisc, no_answer_within(*wait_limit_)};
  }
  ReceiveBuffer arrived;
  const ssize_t count = receive(socket_, arrived);
  if (count < 0) return failure_of("read");
  if (std::cmp_greater(count, input_allowed_)) {
    return ConnectionFailure{ConnectionFailure::ErrorMisc, "the message is too long"};
  }
  input_allowed_ -= count;
  buffer_.append(arrived.data(), count);
  return count > 0;
}

std::string Stream::take_buffered(std::size_t size) {
  if (size == buffer_.size()) return std::exchange(buffer_, {});
  return buffer_.substr(std::exchange(consumed_, consumed_ + size), size);
}

void Stream::await_room_to_write() {
  const int events = await(socket_, ignoring_input_ ? POLLOUT | POLLIN : POLLOUT, std::nullopt);
  if ((events & POLLIN) != 0) ignoring_input_ = discard_input();
}

bool Stream::discard_input() {
  ReceiveBuffer discarded;
  return receive(socket_, discarded) > 0;
}

void Stream::linger() {
  ::shutdown(socket_.number(), SHUT_WR);
  const auto deadline = std::chrono::steady_clock::now() + longest_linger;
  while (await(socket_, POLLIN, linger_silence) != 0 && discard_input()) {
    if (std::chrono::steady_clock::now() > deadline) return;
  }
}

ConnectionFailure Stream::failure_of(std::string_view operation) const {
  if (errno == ECONNRESET) return {ConnectionFailure::ErrorReset};
  if (errno == EPIPE) return {ConnectionFailure::ErrorClosed};
  return {ConnectionFailure::ErrorMisc, IoFailure(peer_, operation, errno).what()};
}

}  // namespace Platform
