// The names of the turn logs: one file for each character and ascension, plain or compressed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Text/Integer.h"

namespace LogParser {

inline constexpr const char* plain_ending = "-detailed.txt";
inline constexpr const char* compressed_ending = "-detailed.txt.bz2";

/// The file name without its ending, such as "Mira-3". It stays inside the directory.
std::string log_name(std::string_view character, std::string_view ascension);

/// Ends in '/'.
std::string log_directory();

struct LogFile {
  /// As the file name has it, so already mapped.
  std::string character;
  Text::Integer ascension;
  bool compressed;

  /// The file name without its ending, but with the number as the writer prints it.
  std::string name() const { return character + "-" + Text::print(ascension); }
};

/// By character, and for each the latest ascension first.
std::vector<LogFile> list_log_files();

}  // namespace LogParser
