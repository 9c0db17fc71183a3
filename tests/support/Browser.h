#pragma once

#include <cstdint>
#include <string>

#include "Platform/Stream.h"

namespace Support {

struct Reply {
  /// 0 when the connection ended without a reply.
  int status = 0;
  /// The status line and the headers, each with its line break.
  std::string head;
  std::string body;
};

/// Speaks to a port of the loopback address, one request for each connection.
class Browser {
 public:
  explicit Browser(std::uint16_t port, std::string held_cookie = "")
      : cookie(std::move(held_cookie)), port_(port) {}

  Reply get(const std::string& target) const { return exchange(request_text(target)); }
  Reply post(const std::string& target, const std::string& body) const {
    return exchange(request_text(target, body));
  }

  /// Posts the login form, and keeps the cookie if one is set.
  Reply log_in(const std::string& name = "Mira", const std::string& target = "/login.php");

  /// Sends exactly `bytes`.
  Reply exchange(std::string_view bytes) const;

  /// With a body it is a POST.
  std::string request_text(const std::string& target, const std::string& body = "") const;

  /// Waits for a program that is still starting to listen.
  Platform::Stream connect() const;

  std::string cookie;

 private:
  std::uint16_t port_;
};

/// Reads to the end of the connection.
Reply read_reply(Platform::Stream& connection);

}  // namespace Support
