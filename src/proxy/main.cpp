/*
 * Starts the proxy: it prepares the platform, checks for the scripts, clears leftovers, refreshes
 * the data files and then serves until it fails or is interrupted. The preparations finish before
 * the server starts, so no request runs alongside them.
 */
#include <fmt/core.h>

#include <cstdlib>

#include "HardcodedGameStuff/Refresh.h"
#include "Logging/Console.h"
#include "Platform/Console.h"
#include "Platform/Environment.h"
#include "Platform/Files.h"
#include "Platform/Process.h"
#include "State/MapFiles.h"
#include "Text/Integer.h"
#include "VarnholtServer/Server.h"
#include "proxy/Addresses.h"
#include "proxy/Chat.h"
#include "proxy/PageHandler.h"

namespace {

using Logging::console_line;

void say_farewell(std::string_view reason) {
  console_line(fmt::format("mainError: {}\nDone! (main finished)", reason));
}

void check_scripts() {
  // Missing scripts bring only a warning; the start goes on.
  if (Platform::file_exists("scripts/process-page.lua")) return console_line("Starting...");
  console_line("WARNING: Trying to start without required files in the \"scripts\" directory.");
  console_line("         Did you unzip the files correctly?");
}

std::uint16_t configured_port() {
  const std::string text = Platform::getEnvVar("VARNHOLT_PORT").value_or("18481");
  const auto number = Text::read_as<Text::Integer>(text);
  if (!number) {
    throw Platform::ProgramFailure("VARNHOLT_PORT " + Text::print(text) + " is not a port number");
  }
  constexpr int ports = 65536;
  // Wraps any integer into 0 to 65535. 65537 gives 1; -1 stays -1 after the first remainder,
  // becomes 65535 by the addition and keeps that value. The second remainder brings positive
  // numbers back into range.
  return ((*number % ports + ports) % ports).convert_to<std::uint16_t>();
}

void remove_unfinished_writes() {
  try {
    // The qualified call reaches the function in State, not this wrapper. A failure is reported
    // and does not stop the start.
    State::remove_unfinished_writes();
  } catch (const std::exception& failure) {
    console_line(fmt::format("Cannot clear the state directory: {}", failure.what()));
  }
}

void serve() {
  check_scripts();
  remove_unfinished_writes();
  HardcodedGameStuff::update_data_files_if_needed(proxy::data_sources);
  try {
    // configured_port is passed as a function, so the variable is read when the server calls it,
    // not here.
    VarnholtServer::runproxyserver(proxy::proxy_handler, proxy::chat_handler, configured_port,
                                   proxy::game_servers);
  } catch (const std::exception& failure) {
    say_farewell(failure.what());
    Platform::end_process(EXIT_FAILURE);
  }
}

}  // namespace

int main() {
  try {
    Platform::platform_init();
    Platform::run_until_interrupted(serve, [] { say_farewell("user interrupt"); });
  } catch (const std::exception& failure) {
    write_line(Platform::Output::error, fmt::format("varnholt: {}", failure.what()));
    return EXIT_FAILURE;
  }
}
