#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace PracticeGame {

struct Request {
  std::string method;
  std::string target;
  std::string path;
  std::string cookie;
  std::string user_agent;
  std::string body;
  /// Those of the query and of the body, decoded.
  std::map<std::string, std::string> fields;

  std::string field(const std::string& name) const {
    return fields.contains(name) ? fields.at(name) : "";
  }
};

struct Answer {
  std::string body;
  unsigned status = 200;
  std::string location = {};
  std::string set_cookie = {};
};

/// Called on the thread of the request's connection.
using Handler = std::function<Answer(const Request&)>;

/// An HTTP server on the loopback address. It shares no code with the proxy, so that the tests
/// meet a real peer.
class Server {
 public:
  /// Port 0 takes a free one.
  Server(std::uint16_t port, Handler handler);
  /// Cuts the open connections and waits for their handlers.
  ~Server();

  std::uint16_t port() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace PracticeGame
