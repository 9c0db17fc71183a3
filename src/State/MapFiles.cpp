/*
 * Keeps maps as printed text in the state directory. A read parses what a write printed, and a
 * write leaves a file alone that already holds the same text. Both append the name to the
 * directory as it is, so keeping it inside is left to map_file_name.
 */
#include "State/MapFiles.h"

#include <fmt/core.h>

#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Platform/Environment.h"
#include "Platform/Files.h"
#include "Text/Escape.h"
#include "Text/Read.h"

namespace State {

// Each part is escaped by itself: "a/b" and "c" give "a%2Fb-c.state".
std::string map_file_name(std::initializer_list<std::string_view> parts) {
  std::vector<std::string> safe_parts;
  for (const std::string_view part : parts) safe_parts.push_back(Text::file_name_part(part));
  return Text::join(safe_parts, "-") + ".state";
}

Text::Map read_map_file(const std::string& name) {
  const std::string path = Platform::data_directory_path("state") + name;
  std::optional<std::string> text = Platform::read_file_if_exists(path);
  if (!text) {
    Platform::getDataDirectory("state");  // Tell now if nothing can be stored later.
    Logging::console_line("State file " + name + " does not already exist.");
    return {};
  }
  // One line break goes before parsing; a file without it is read too.
  if (text->ends_with('\n')) text->pop_back();
  if (auto map = Text::read_as<Text::Map>(*text)) return std::move(*map);
  throw Platform::ProgramFailure("state file " + path + " is damaged");
}

void write_map_file(const std::string& name, const Text::Map& map) {
  std::string text = Text::print(map);
  // Built before the text is moved from, as both log lines need it.
  const std::string summary = fmt::format("{} [{}]", Text::print(name), text.size());
  Logging::log_debug_msg("write-map: " + summary);
  const std::string path = Platform::data_directory_path("state") + name;
  // Most saves change nothing, and a read is far cheaper than a sync and a rename.
  if (!Platform::file_holds(path, text + '\n')) {
    Platform::write_file_atomically(path, Platform::getDataDirectory("state"), std::move(text));
  }
  Logging::log_debug_msg("wrote-map: " + summary);
}

void remove_unfinished_writes() {
  Platform::remove_abandoned_replacements(Platform::data_directory_path("state"));
}

}  // namespace State
