/*
 * Plays a scripted server: a thread accepts one connection for each act, awaits the request heads,
 * sends the answer and then resets, half-closes or stays silent. The texts received belong to that
 * thread until finish() has joined it.
 */
#include "support/ScriptedPeer.h"

#include <fmt/core.h>
#include <sys/socket.h>

namespace Support {

ScriptedPeer::ScriptedPeer(std::vector<Act> acts) {
  const int listener = port_.socket().number();
  ::listen(listener, SOMAXCONN);
  playing_ = std::thread([this, listener, acts = std::move(acts)] {
    for (const Act& act : acts) {
      Platform::Descriptor socket(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
      if (!socket) return;
      perform(act, std::move(socket));
    }
    ::shutdown(listener, SHUT_RDWR);
  });
}

const std::vector<std::string>& ScriptedPeer::finish() {
  ::shutdown(port_.socket().number(), SHUT_RDWR);
  // The shutdown makes a blocked accept4 fail, which ends the thread early. The check lets the
  // destructor call finish() a second time.
  if (playing_.joinable()) playing_.join();
  return received_;
}

void ScriptedPeer::perform(const Act& act, Platform::Descriptor socket) {
  const int number = socket.number();
  Platform::Stream stream(std::move(socket), "client");
  std::string& received = received_.emplace_back();
  for (int heads = 0; heads < act.requests;) {
    const auto line = stream.read_line();
    if (!line || line->empty()) return;
    received += *line;
    // An empty line ends a head, so two requests sent in a row count as two.
    if (*line == "\r\n") ++heads;
  }
  std::ignore = stream.write(act.answer);
  if (act.then_reset) return reset_on_close(number);
  if (!act.then_silent) ::shutdown(number, SHUT_WR);
  if (const auto rest = stream.read_rest()) received += *rest;
}

std::string http_answer(const std::string& body, int status, const std::string& headers) {
  return fmt::format("HTTP/1.1 {} Fine\r\n{}Content-Length: {}\r\n\r\n{}", status, headers,
                     body.size(), body);
}

}  // namespace Support
