/*
 * Gives the version of the running program and the one that the home site publishes, both
 * beginning with "v". The downloaded text loses its white space and must have the form of a
 * version.
 */
#include "HardcodedGameStuff/VersionCheck.h"

#include "Qor/Network.h"
#include "Qor/Util/Version.h"
#include "Text/Match.h"
#include "Text/Strings.h"

namespace HardcodedGameStuff {

std::string get_current_version() { return "v" + std::string(Qor::Util::version_number); }

std::string get_latest_version(const DataSources& sources) {
  constexpr std::size_t longest_version = 100;
  std::string text =
      Qor::fetchBody(Qor::mkuri(sources.home_site + "varnholt/latest-version"), sources.wait_limit);
  std::erase_if(text, [](char c) { return Text::latin1_space.find(c) != std::string_view::npos; });
  // "v1.2" with a line feed after it has become "v1.2" and passes.
  const bool is_version =
      text.size() <= longest_version && Text::matches_in_a_line("^v[0-9A-Za-z.-]+$", text);
  return is_version ? text : "?";
}

}  // namespace HardcodedGameStuff
