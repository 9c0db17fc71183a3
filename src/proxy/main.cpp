#include <fmt/core.h>

#include <cstdlib>

#include "HardcodedGameStuff/Refresh.h"
#include "Logging/Console.h"
#include "Platform/Console.h"
#include "Platform/Environment.h"
#include "Platform/Files.h"
#include "Platform/Process.h"
#include "Text/Integer.h"
#include "VarnholtServer/Server.h"
#include "proxy/Addresses.h"
#include "proxy/Chat.h"
#include "proxy/PageHandler.h"

namespace {

using Logging::console_line;

[[noreturn]] void finish(std::string_view reason, int status) {
  console_line(fmt::format("mainError: {}\nDone! (main finished)", reason));
  Platform::end_process(status);
}

void check_scripts() {
  if (Platform::file_exists("scripts/process-page.lua")) return console_line("Starting...");
  console_line("WARNING: Trying to start without required files in the \"scripts\" directory.");
  console_line("         Did you unzip the files correctly?");
}

std::uint16_t configured_port() {
  const std::string text = Platform::getEnvVar("VARNHOLT_PORT").value_or("18481");
  const auto number = Text::read_as<Text::Integer>(text);
  if (!number)
    throw Platform::ProgramFailure("VARNHOLT_PORT " + Text::print(text) + " is not a port number");
  constexpr int ports = 65536;
  return ((*number % ports + ports) % ports).convert_to<std::uint16_t>();
}

[[noreturn]] void serve() {
  try {
    VarnholtServer::runproxyserver(proxy::proxy_handler, proxy::chat_handler, configured_port,
                                   proxy::game_servers);
  } catch (const std::exception& failure) {
    finish(failure.what(), EXIT_FAILURE);
  }
}

}  // namespace

int main() {
  try {
    Platform::platform_init();
    Platform::on_interrupt([] { finish("user interrupt", EXIT_SUCCESS); });
    check_scripts();
    HardcodedGameStuff::update_data_files_if_needed(proxy::data_sources);
    serve();
  } catch (const std::exception& failure) {
    write_line(Platform::Output::error, fmt::format("varnholt: {}", failure.what()));
    Platform::end_process(EXIT_FAILURE);
  }
}
