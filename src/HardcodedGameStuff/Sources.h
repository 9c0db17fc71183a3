// Fetching the outside texts that the data cache is made from. They are only ever parsed.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace HardcodedGameStuff {

/// The addresses are those of cmake/Addresses.cmake.
struct DataSources {
  std::string upstream_data;
  std::string upstream_source;
  std::string userscript_site;
  std::string home_site;
  /// How long a download from any of them may wait: to connect, and then each time for more of
  /// the answer.
  std::chrono::milliseconds wait_limit;
};

/// The body from `primary`, or after a console line from `fallback`, whose failure is thrown.
/// An answer whose status is not 2xx, or a wait longer than `wait_limit`, is a failure.
std::string load_data_file(const std::string& primary, const std::string& fallback,
                           std::chrono::milliseconds wait_limit);

/// load_data_file with the mirror's copy of `address` as the fallback.
std::string load_mirrored(const DataSources& sources, const std::string& address);

/// The fields of one line of a tab-separated file.
using Row = std::vector<std::string_view>;

/// Without the first line, empty lines and comments. Throws when there is not even a first line.
std::vector<Row> table_rows(std::string_view text, const std::string& name);

/// The entries that `parse_row` makes of an upstream table; the rows that it rejects are dropped.
template <typename Entry>
std::vector<Entry> load_tsv_data_file(const DataSources& sources, const std::string& name,
                                      std::optional<Entry> (*parse_row)(const Row&)) {
  const std::string text = load_mirrored(sources, sources.upstream_data + name);
  std::vector<Entry> entries;
  for (const Row& row : table_rows(text, name)) {
    if (auto entry = parse_row(row)) entries.push_back(std::move(*entry));
  }
  return entries;
}

}  // namespace HardcodedGameStuff
