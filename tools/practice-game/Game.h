#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "practice-game/Server.h"

namespace PracticeGame {

struct Character {
  std::string name;
  int ascensions = 0;
  int turns_played = 0;
  int turns_this_run = 0;
  /// The number of the place of the last adventure.
  std::string last_place = "1";
  std::string action_bar = "{}";
  std::string unread_chat = {};
};

/// A stand-in for the game, with just the pages that the proxy knows of. Any name can log in, and
/// all is forgotten when it ends.
class Game {
 public:
  /// Any thread may call it.
  Answer answer(const Request& request);

 private:
  struct Session {
    std::string character;
    std::string pwd;
  };

  Answer log_in(const Request& request);

  std::mutex mutex_;
  std::map<std::string, Character> characters_;
  std::map<std::string, Session> sessions_by_cookie_;
};

}  // namespace PracticeGame
