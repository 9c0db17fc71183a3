// The files of the data cache, relative to the working directory. Each holds one printed value
// without a line break and is only ever replaced whole, so readers need no lock.
#pragma once

#include <string>

#include "Platform/Files.h"
#include "Text/Read.h"

namespace HardcodedGameStuff {

inline constexpr const char* cache_directory = "cache/data/";

inline constexpr const char* items_file = "cache/data/items";
inline constexpr const char* recipes_file = "cache/data/recipes";
inline constexpr const char* semirares_file = "cache/data/semirares";
inline constexpr const char* choice_spoilers_file = "cache/data/choice-spoilers";
inline constexpr const char* pulverize_groups_file = "cache/data/pulverize-groups";

inline constexpr const char* last_update_file = "cache/data/last_update";
inline constexpr const char* last_attempt_file = "cache/data/last_attempt";

inline void write_cache_file(const std::string& file, std::string_view text) {
  Platform::replace_file(file, cache_directory, text);
}

/// Reads `text`, which comes from the cache's `file`. Throws a ProgramFailure that names the file.
template <typename T>
T read_cached(std::string_view text, const std::string& file) {
  if (auto value = Text::read_as<T>(text)) return std::move(*value);
  throw Platform::ProgramFailure("data file " + file + " is damaged");
}

template <typename T>
T read_cache_file(const std::string& file) {
  return read_cached<T>(Platform::read_file(file), file);
}

}  // namespace HardcodedGameStuff
