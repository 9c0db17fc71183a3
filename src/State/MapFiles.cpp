#include "State/MapFiles.h"

#include <fmt/core.h>

#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Platform/Environment.h"
#include "Platform/Files.h"
#include "Text/Escape.h"
#include "Text/Read.h"

namespace State {

std::string map_file_name(std::initializer_list<std::string_view> parts) {
  std::vector<std::string> safe_parts;
  for (const std::string_view part : parts) safe_parts.push_back(Text::file_name_part(part));
  return Text::join(safe_parts, "-") + ".state";
}

Text::Map read_map_file(const std::string& name) {
  const std::string path = Platform::getDataFilePath("state", name);
  std::optional<std::string> text = Platform::read_file_if_exists(path);
  if (!text) {
    Logging::console_line("State file " + name + " does not already exist.");
    return {};
  }
  if (text->ends_with('\n')) text->pop_back();
  if (auto map = Text::read_as<Text::Map>(*text)) return std::move(*map);
  throw Platform::ProgramFailure("state file " + path + " is damaged");
}

void write_map_file(const std::string& name, const Text::Map& map) {
  std::string text = Text::print(map);
  const std::string summary = fmt::format("{} [{}]", Text::print(name), text.size());
  Logging::log_debug_msg("write-map: " + summary);
  const std::string directory = Platform::getDataDirectory("state");
  Platform::write_file_atomically(directory + name, directory, std::move(text));
  Logging::log_debug_msg("wrote-map: " + summary);
}

}  // namespace State
