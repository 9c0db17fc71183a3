#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "HardcodedGameStuff/Sources.h"
#include "Qor/Util/ConnRef.h"
#include "practice-game/Game.h"
#include "practice-game/Server.h"

namespace Support {

/// The practice game on a free port. It notes the requests, and any of its pages can be replaced.
class TestGame {
 public:
  TestGame();

  std::uint16_t port() const { return server_.port(); }
  std::string url() const;
  /// All lead to this game. Their wait limit never runs out while the game answers.
  HardcodedGameStuff::DataSources data_sources() const;

  void serve(const std::string& path, PracticeGame::Handler handler);
  void serve(const std::string& path, const std::string& body, unsigned status = 200);
  void redirect(const std::string& path, const std::string& location);
  /// Gives the path back to the game.
  void restore(const std::string& path);

  /// What has come in since either was last called.
  std::vector<PracticeGame::Request> take_requests();
  std::vector<std::string> take_paths();

  /// A record whose fetches all go straight to this game. No state is loaded.
  Qor::Util::ConnRefT connect(std::optional<std::string> cookie = std::nullopt) const;
  /// Such a record, with the cookie of a new session.
  Qor::Util::ConnRefT log_in(const std::string& name = "Mira");
  /// The same with the state loaded.
  Qor::Util::ConnRefT play(const std::string& name = "Mira");

 private:
  PracticeGame::Answer answer(const PracticeGame::Request& request);

  PracticeGame::Game game_;
  std::mutex mutex_;
  std::map<std::string, PracticeGame::Handler> replaced_;
  std::vector<PracticeGame::Request> requests_;
  PracticeGame::Server server_;
};

}  // namespace Support
