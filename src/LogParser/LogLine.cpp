/*
 * Takes a logged line apart in stages: parse_log_line gives the fields, and the other functions
 * read values out of them or out of the status text. Only the first stage throws for damaged
 * input; after it, a part that is missing or unreadable comes back as absent, or as JSON's null
 * from status_member.
 */
#include "LogParser/LogLine.h"

namespace LogParser {
namespace {

std::optional<Text::Uri> logged_uri(const Text::Fields& record, std::string_view key) {
  const auto text = Text::find_field(record, key);
  return text ? Text::Uri::parse(*text) : std::nullopt;
}

}  // namespace

Text::Fields parse_log_line(std::string_view line) {
  if (auto record = Text::read_as<Text::Fields>(line)) return std::move(*record);
  // A line holds a whole page, so only its first 50 bytes are quoted; substr accepts shorter
  // lines.
  throw Platform::UserFailure("damaged line in the turn log, beginning " +
                              Text::print(line.substr(0, 50)));
}

std::optional<PageLoad> read_page_load(const Text::Fields& record) {
  auto requested = logged_uri(record, "requested url");
  auto parameters = read_logged<Text::FormFields>(record, "parameters");
  auto retrieved = logged_uri(record, "retrieved url");
  auto text = read_logged<std::string>(record, "page text");
  if (!requested || !parameters || !retrieved || !text) return std::nullopt;
  return PageLoad{{std::move(*requested), std::move(*parameters)},
                  {std::move(*text), std::move(*retrieved)}};
}

Text::Json status_member(std::string_view status_text) {
  return Text::parse_json_member(status_text, "status").value_or(Text::Json());
}

std::optional<Text::Integer> turns_this_run(Text::JsonValue status) {
  const auto turns = status.member("turnsthisrun");
  if (!turns) return std::nullopt;
  // The number 12 and the text "12" both give 12. A text that is no integer gives nothing, as does
  // any other kind of value.
  if (const auto number = turns->as<Text::Json::Number>()) return number->rounded();
  if (const auto text = turns->as<std::string_view>()) return Text::read_as<Text::Integer>(*text);
  return std::nullopt;
}

}  // namespace LogParser
