// Reading one line of a turn log (TurnLog.h) back.
#pragma once

#include <optional>
#include <string>

#include "Qor/Util/Page.h"
#include "Text/Json.h"

namespace LogParser {

/// Throws UserFailure for a line that is no printed list of pairs.
Text::Fields parse_log_line(std::string_view line);

/// The value under `key`; absent when there is none, or when it does not read as a `T`.
template <typename T>
std::optional<T> read_logged(const Text::Fields& record, std::string_view key) {
  return Text::read_as<T>(Text::find_field(record, key).value_or(""));
}

struct PageLoad {
  Qor::Util::PageRequest request;
  Qor::Util::Page page;
};

/// Absent unless the record has both URLs, the parameters and the page text in readable form.
std::optional<PageLoad> read_page_load(const Text::Fields& record);

/// The "status" member of a status text; JSON's null when it has none.
Text::Json status_member(std::string_view status_text);

/// The "turnsthisrun" of a status object, which may be a number or a text.
std::optional<Text::Integer> turns_this_run(Text::JsonValue status);

}  // namespace LogParser
