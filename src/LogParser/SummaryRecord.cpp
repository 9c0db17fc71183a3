/*
 * Turns one log line into a SummaryRecord by one of two routes, chosen by whether the line has a
 * "character status" field. Both take the turns and the last adventure from a JSON status and the
 * request from the record's page load. They differ in what a gap means: the first throws for
 * missing turns or a missing adventure, the second gives nullopt.
 */
#include "LogParser/SummaryRecord.h"

#include "LogParser/LogLine.h"
#include "Logging/Console.h"

namespace LogParser {
namespace {

using Platform::UserFailure;
using Text::Json;
using Text::JsonValue;

std::optional<SummaryRecord::LastAdventure> last_adventure(JsonValue status) {
  const auto place = status.member("lastadv");
  const auto name = place ? place->text_member("name") : std::nullopt;
  const auto link = place ? place->text_member("link") : std::nullopt;
  if (!name || !link) return std::nullopt;
  return SummaryRecord::LastAdventure{std::string(*name), std::string(*link)};
}

std::optional<SummaryRecord> from_character_status(std::string_view text,
                                                   const Text::Fields& record) {
  const Text::JsonOutcome<Json> json = Text::parse_json(text);
  const JsonValue status = json ? JsonValue(*json) : JsonValue();
  const auto turns = turns_this_run(status);
  if (!turns) throw UserFailure("a character status in the turn log has no turns");
  const auto load = read_page_load(record);
  // This check stands between the two throws, so a record without a page load is skipped even if
  // its status lacks a last adventure, but still fails if it lacks the turns.
  if (!load) return std::nullopt;
  const auto place = last_adventure(status);
  if (!place) throw UserFailure("a character status in the turn log has no last adventure");
  return SummaryRecord{*turns, *place, load->request};
}

std::optional<SummaryRecord> from_status(const Text::Fields& record) {
  const Json status = status_member(read_logged<std::string>(record, "status").value_or(""));
  const auto turns = turns_this_run(status);
  const auto place = last_adventure(status);
  const auto load = read_page_load(record);
  // Unlike the other route, this one also drops a record whose link does not parse as a URI.
  if (!turns || !place || !Text::Uri::parse(place->link) || !load) return std::nullopt;
  return SummaryRecord{*turns, *place, load->request};
}

}  // namespace

std::optional<SummaryRecord> read_summary_record(std::size_t number, std::string_view line) {
  constexpr std::string_view key = "character status";
  const Text::Fields record = parse_log_line(line);
  const auto status = read_logged<std::optional<std::string>>(record, key);
  if (status && !*status) Logging::console_line("huh: " + Text::print(status));
  Logging::console_line(std::to_string(number));

  // The presence of the key decides, not its value: a key with an empty value ends in nullopt
  // below and does not fall back to "status".
  if (!Text::find_field(record, key)) return from_status(record);
  if (!status || !*status) return std::nullopt;
  return from_character_status(**status, record);
}

}  // namespace LogParser
