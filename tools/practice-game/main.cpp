/*
 * Runs the practice game on a fixed loopback port until a signal ends the process.
 */
#include <unistd.h>

#include <iostream>

#include "practice-game/Game.h"
#include "practice-game/Server.h"

int main() {
  constexpr std::uint16_t port = 18482;
  try {
    PracticeGame::Game game;
    // Declared after the game, so that its handlers have ended before the game goes.
    const PracticeGame::Server server(port,
                                      [&](const auto& request) { return game.answer(request); });
    std::cout << "The practice game is listening on port " << port << "." << std::endl;
    ::pause();
  } catch (const std::exception& failure) {
    std::cerr << "The practice game cannot use port " << port << ": " << failure.what() << '\n';
    return 1;
  }
}
