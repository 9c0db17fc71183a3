/*
 * Sends raw HTTP requests over a new connection each and splits the replies into status, head and
 * body. A request asks for the connection to be closed, since a reply is read up to its end.
 */
#include "support/Browser.h"

#include <fmt/core.h>

#include <thread>

#include "Platform/Failure.h"
#include "Qor/Http/ServerConnection.h"
#include "Text/Match.h"

namespace Support {

Reply Browser::log_in(const std::string& name, const std::string& target) {
  Reply reply = post(target, "loginname=" + name + "&password=&response=d19e57d19e57");
  // Takes the part before the first semicolon, so "PHPSESSID=ab; path=/" gives "PHPSESSID=ab".
  // Without a new cookie the old one stays.
  cookie = Text::only_group("Set-Cookie: ([^;]*)", reply.head).value_or(cookie);
  return reply;
}

Reply Browser::exchange(std::string_view bytes) const {
  Platform::Stream connection = connect();
  // A failed write is ignored, as a reply may have come all the same.
  std::ignore = connection.write(bytes);
  return read_reply(connection);
}

std::string Browser::request_text(const std::string& target, const std::string& body) const {
  return fmt::format(
      "{} {} HTTP/1.1\r\nUser-Agent: Browser/1\r\nConnection: close\r\n{}Content-Length: "
      "{}\r\n\r\n{}",
      body.empty() ? "GET" : "POST", target, cookie.empty() ? "" : "Cookie: " + cookie + "\r\n",
      body.size(), body);
}

Platform::Stream Browser::connect() const {
  // The program gives no sign that it listens, other than doing so.
  for (int tries_left = 6000;; --tries_left) {
    try {
      return Qor::Http::openTCPConnection("127.0.0.1", port_);
    } catch (const Platform::IoFailure&) {
      if (tries_left == 0) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
}

Reply read_reply(Platform::Stream& connection) {
  const auto text = connection.read_rest();
  const std::size_t head_end = text ? text->find("\r\n\r\n") : std::string::npos;
  if (head_end == std::string::npos) return {};
  // From "HTTP/1.1 302 " this takes " 302", whose blank stoi skips. The + 2 keeps the last
  // header's line break.
  return {std::stoi(text->substr(text->find(' '), 4)), text->substr(0, head_end + 2),
          text->substr(head_end + 4)};
}

}  // namespace Support
