/*
 * Replaces the plain logs of earlier ascensions by compressed ones. compress_old_logs clears away
 * temporary files, finds the ascensions in the directory and calls compress_log for each. That
 * writes a temporary file, compares its content with the original, moves it into place and only
 * then removes the plain log.
 */
#include "LogParser/Compression.h"

#include <mutex>
#include <set>

#include "LogParser/Bzip2.h"
#include "LogParser/LogFiles.h"
#include "Logging/Console.h"
#include "Text/Escape.h"

namespace LogParser {
namespace {

using Logging::console_line;
using Text::Integer;

constexpr const char* temporary_prefix = "compressing-";

// Also protects the temporary files: remove_leftovers would otherwise delete the one that another
// thread is still writing.
std::mutex compression_mutex;

void remove_leftovers(const std::string& directory) {
  for (const std::string& name : Platform::list_directory(directory)) {
    if (name.starts_with(temporary_prefix) && name.ends_with(".tmp")) {
      Platform::remove_file(directory + name);
    }
  }
}

// From the directory and not by counting up: the number comes from a game page and may be huge.
std::set<Integer> earlier_ascensions(const std::string& character, const Integer& current) {
  // A set, because an ascension with both a plain and a compressed file is listed twice.
  std::set<Integer> ascensions;
  for (const LogFile& file : list_log_files()) {
    const bool earlier = file.ascension >= 1 && file.ascension < current;
    // The listed name is already mapped, so the character must be mapped before the two can be
    // compared.
    if (earlier && file.character == Text::file_name_part(character)) {
      ascensions.insert(file.ascension);
    }
  }
  return ascensions;
}

void compress_log(const std::string& directory, const std::string& name) {
  const std::string path = directory + name + plain_ending;
  const std::string compressed_path = directory + name + compressed_ending;
  if (!Platform::file_exists(path)) return;
  // Neither file is touched in this case; the other ascensions are still handled.
  if (Platform::file_exists(compressed_path)) {
    return console_line("Error: " + Text::print(compressed_path) + " already exists.");
  }

  console_line("compressing " + path);
  Platform::TemporaryFile compressed(directory + temporary_prefix);
  FileBytes plain(path);
  compress(plain, [&](std::string_view piece) { compressed.write(piece); });
  console_line("compressed " + path);

  // `plain` has been read to its end, so the comparison needs a fresh source.
  FileBytes original(path);
  if (!same_bytes(original, *open_compressed(compressed.path()))) {
    return console_line("Error: compressed file is different from the original.");
  }
  compressed.move_to(compressed_path);
  // Must come before the removal, or a crash could keep the removal and lose the new name.
  Platform::sync_directory(directory);
  console_line("compression ok, removing file " + path);
  Platform::remove_file(path);
}

}  // namespace

void compress_old_logs(const std::string& character, const Integer& ascension) {
  if (ascension <= 1) return;
  const std::lock_guard lock(compression_mutex);
  const std::string directory = log_directory();
  remove_leftovers(directory);
  for (const Integer& earlier : earlier_ascensions(character, ascension)) {
    compress_log(directory, log_name(character, Text::print(earlier)));
  }
}

}  // namespace LogParser
