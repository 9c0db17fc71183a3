#pragma once

#include <string>
#include <thread>
#include <vector>

#include "support/Socket.h"

namespace Support {

/// A server that says exactly what it is told to, well-formed or not.
class ScriptedPeer {
 public:
  /// What happens on one connection.
  struct Act {
    std::string answer;
    /// So many request heads are awaited before anything is answered.
    int requests = 1;
    bool then_reset = false;
    /// Instead of closing, it keeps silent until the other side closes.
    bool then_silent = false;
  };

  /// After the last act it refuses connections.
  explicit ScriptedPeer(std::vector<Act> acts);
  ~ScriptedPeer() { finish(); }

  std::uint16_t port() const { return port_.number(); }
  std::string url() const { return port_.url(); }

  /// Ends the play. Returns all that came in, one text for each connection.
  const std::vector<std::string>& finish();

 private:
  void perform(const Act& act, Platform::Descriptor socket);

  ReservedPort port_;
  std::vector<std::string> received_;
  std::thread playing_;
};

/// An act that sends `answer` and then keeps silent until the other side closes.
inline ScriptedPeer::Act falling_silent(std::string answer = "") {
  return {.answer = std::move(answer), .then_silent = true};
}

/// A well-formed answer. Each of `headers` ends in CR LF.
std::string http_answer(const std::string& body, int status = 200, const std::string& headers = "");

}  // namespace Support
