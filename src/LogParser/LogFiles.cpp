/*
 * Makes the names of turn logs and reads them back from the directory. Files whose names do not
 * fit the pattern are left out of the list.
 */
#include "LogParser/LogFiles.h"

#include <algorithm>

#include "Platform/Environment.h"
#include "Platform/Files.h"
#include "Text/Escape.h"
#include "Text/Match.h"

namespace LogParser {

std::string log_name(std::string_view character, std::string_view ascension) {
  return Text::file_name_part(character) + "-" + Text::file_name_part(ascension);
}

std::string log_directory() { return Platform::getDataDirectory("detailed log"); }

std::vector<LogFile> list_log_files() {
  std::vector<LogFile> files;
  for (const std::string& name : Platform::list_directory(log_directory())) {
    // The first group is greedy, so "a-2-3-detailed.txt" gives the character "a-2" and the
    // ascension 3.
    if (const auto parts = Text::only_match(R"(^(.+)-([0-9]+)-detailed\.txt(\.bz2)?$)", name)) {
      files.push_back({parts->at(0), Text::from_digits(parts->at(1)), !parts->at(2).empty()});
    }
  }
  // A plain and a compressed log of one ascension compare equal and keep the directory's order.
  std::ranges::stable_sort(files, [](const LogFile& a, const LogFile& b) {
    return a.character != b.character ? a.character < b.character : a.ascension > b.ascension;
  });
  return files;
}

}  // namespace LogParser
