/*
 * Downloads text tables, trying a primary address first and another one when that fails, and cuts
 * tab-separated tables into rows. load_mirrored derives the second address from the first and
 * hands both to load_data_file, which makes each attempt through fetch_source. The rows are views
 * into the text that was passed in, so that text must outlive them.
 */
#include "HardcodedGameStuff/Sources.h"

#include <fmt/core.h>

#include <span>

#include "Logging/Console.h"
#include "Platform/Failure.h"
#include "Qor/Http/Single.h"
#include "Qor/Network.h"
#include "Text/Strings.h"

namespace HardcodedGameStuff {
namespace {

// Not fetchBody: an error page must not take the place of a good table.
std::string fetch_source(const std::string& address, std::chrono::milliseconds wait_limit) {
  const Text::Uri uri = Qor::mkuri(address);
  Qor::Http::Response answer = Qor::Http::simpleHTTP(uri, std::nullopt, {}, wait_limit);
  // Integer division lets exactly 200 to 299 through; a 302 or 404 is thrown like a failed
  // connection.
  if (answer.status / 100 == 2) return std::move(answer.body);
  throw Platform::UserFailure(fmt::format("status {} from {}", answer.status, Text::print(uri)));
}

}  // namespace

std::string load_data_file(const std::string& primary, const std::string& fallback,
                           std::chrono::milliseconds wait_limit) {
  try {
    return fetch_source(primary, wait_limit);
  } catch (const std::exception& failure) {
    Logging::console_line(fmt::format("load_data_file exception: {}", failure.what()));
  }
  return fetch_source(fallback, wait_limit);
}

std::string load_mirrored(const DataSources& sources, const std::string& address) {
  // Drops the query and keeps what follows the last slash: "data/items.txt?raw=1" gives
  // "items.txt".
  const std::string_view name = Text::split(Text::cut(address, '?').first, '/').back();
  return load_data_file(address,
                        fmt::format("{}varnholt/files/data-mirror/{}", sources.home_site, name),
                        sources.wait_limit);
}

std::vector<Row> table_rows(std::string_view text, const std::string& name) {
  const std::vector<std::string_view> lines = Text::lines(text);
  if (lines.empty()) throw Platform::UserFailure(name + " is empty");
  std::vector<Row> rows;
  // The check for an empty list above is what makes subspan(1) valid.
  for (const std::string_view line : std::span(lines).subspan(1)) {
    if (!line.empty() && !line.starts_with('#')) rows.push_back(Text::split(line, '\t'));
  }
  return rows;
}

}  // namespace HardcodedGameStuff
