/*
 * Decides whether the data cache is due for a download and runs it. Two stamp files, each a
 * version and a time, carry the state between checks and between runs of the program.
 * claim_attempt reads both and marks the attempt, then attempt_download rebuilds the tables and
 * records success or failure.
 */
#include "HardcodedGameStuff/Refresh.h"

#include <fmt/core.h>

#include <mutex>

#include "HardcodedGameStuff/Cache.h"
#include "HardcodedGameStuff/Download.h"
#include "Logging/Console.h"
#include "Qor/Util/Version.h"

namespace HardcodedGameStuff {
namespace {

using Logging::console_line;
using Platform::FineDuration;
using Platform::FineTime;
using Platform::UtcTime;
using Qor::Util::version_string;

const FineDuration freshness_limit{std::chrono::hours(24)};
const FineDuration attempt_spacing{std::chrono::hours(2)};

std::mutex attempt_mutex;

struct Stamp {
  /// Absent when the file is missing or holds no stamp.
  std::optional<FineDuration> age;
  bool of_this_version = false;

  bool is_ours_and_younger_than(const FineDuration& limit) const {
    // An absent age compares as less than any limit, so the version check is what keeps a missing
    // stamp from counting as fresh.
    return of_this_version && age < limit;
  }
};

Stamp read_stamp(const std::string& file, UtcTime now) {
  const std::string text = Platform::read_file_if_exists(file).value_or("");
  const auto stamp = Text::read_as<std::pair<std::string, FineTime>>(text);
  if (!stamp) return {};
  return {FineTime(now) - stamp->second, stamp->first == version_string};
}

void write_stamp(const std::string& file, UtcTime now) {
  write_cache_file(file, Text::print(std::pair(version_string, now)));
}

/// Whether it falls to this check to download.
bool claim_attempt(UtcTime now) {
  const Stamp update = read_stamp(last_update_file, now);
  if (update.is_ours_and_younger_than(freshness_limit)) return false;

  // Reading and writing the attempt stamp must happen under one lock. A check that waited here
  // then finds the new stamp and gives up.
  const std::lock_guard lock(attempt_mutex);
  if (read_stamp(last_attempt_file, now).is_ours_and_younger_than(attempt_spacing)) return false;
  console_line("Updating data files... [" + Text::print(update.age) + "]");
  // Written before the download, so that a failed attempt also holds off the next one for two
  // hours.
  write_stamp(last_attempt_file, now);
  return true;
}

void attempt_download(const DataSources& sources, UtcTime now) {
  try {
    download_data_files(sources);
    write_stamp(last_update_file, now);
    console_line("Data files updated.");
  } catch (const std::exception& failure) {
    console_line(fmt::format("Failed to update data files: {}", failure.what()));
    // This text is no stamp, so the cache counts as out of date even if the last success was
    // recent, and the next check depends on the attempt stamp alone.
    write_cache_file(last_update_file, "failed");
  }
}

}  // namespace

void update_data_files(const DataSources& sources, UtcTime now) {
  try {
    if (claim_attempt(now)) attempt_download(sources, now);
  } catch (const std::exception& failure) {
    console_line(fmt::format("Cannot use the stamps of the data files: {}", failure.what()));
  }
}

}  // namespace HardcodedGameStuff
