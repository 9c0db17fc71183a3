/*
 * Turns the text of a turn log into its fights, grouped by day. decode_log_record makes a record
 * of one line, with parse_fight_page supplying the text that names the page. fight_summary decodes
 * all lines before it groups and reports any, so a damaged line throws before the first fight is
 * printed.
 */
#include "LogParser/Fights.h"

#include <fmt/core.h>

#include "LogParser/LogLine.h"
#include "Logging/Console.h"
#include "Qor/Network.h"
#include "State/Maps.h"
#include "Text/Match.h"

namespace LogParser {
namespace {

using Text::Integer;
using Text::Map;
using Text::only_group;
using Text::print;

// Of the five maps in the logged state only the session's is used. The day in it is itself a
// printed value and has to be read a second time. Without a readable day the whole record is
// dropped.
std::optional<Integer> logged_day(const Text::Fields& record) {
  const auto state =
      read_logged<std::optional<std::tuple<Map, Map, Map, Map, Map>>>(record, "state");
  if (!state || !*state) return std::nullopt;
  const auto& [request, session, character, ascension, today] = **state;
  const auto text = State::lookup(session, "day");
  if (!text) return std::nullopt;
  auto day = Text::read_as<Integer>(*text);
  if (!day) Logging::console_line("huh! session day is " + print(*text));
  return day;
}

// Decides by the page that was finally retrieved, not by the request. Records that fail this test
// still count for the list of days.
bool is_fight(const FightLogRecord& record) {
  return record.retrieved_url.path() == "/fight.php" &&
         Text::matches_in_a_line("ireallymeanit", record.retrieved_url.query());
}

Fight report_fight(const FightLogRecord& record) {
  const Text::Uri& requested = record.requested_url;
  const Text::Fields parameters = Text::joined(decodeUriQuery(requested), record.parameters);
  // Form fields are moved into the query together with the parameters already there; a request
  // without any keeps its address as it was.
  const Text::Uri url =
      parameters.empty() ? requested : Qor::mkuri(Text::with_query(requested.path(), parameters));
  Logging::console_line(fmt::format("  [{}:{}] fight: {} [{}]", print(record.day),
                                    print(record.turns_this_run), record.fight_text, print(url)));
  return {.text = record.fight_text, .status_text = record.status_text, .url = url};
}

}  // namespace

std::optional<std::string> parse_fight_page(std::string_view page) {
  constexpr const char* monster = ">You're fighting <span id='monname'>([^<]*)</span><";
  constexpr const char* result =
      R"(<td style="color: white;" align=center bgcolor=blue><b>Adventure Results:</b></td></tr>)"
      R"(<tr><td style="padding: 5px; border: 1px solid blue;"><center><table><tr><td><center>)"
      R"(<b>([^<]*)</b>)";
  constexpr const char* title =
      R"(<tr><td style="color: white;" align=center bgcolor=blue><b>([^<]+)</b></td></tr>)";

  if (auto name = only_group(monster, page)) return name;
  if (auto name = only_group(result, page)) return name;
  // An absent name also differs from "Results:", so it is returned here as absent. The last line
  // is reached only for that one heading.
  if (auto name = only_group(title, page); name != "Results:") return name;
  return std::nullopt;
}

std::optional<FightLogRecord> decode_log_record(std::string_view line) {
  const Text::Fields record = parse_log_line(line);
  const auto day = logged_day(record);
  const auto status = read_logged<std::string>(record, "status");
  const auto load = read_page_load(record);
  if (!day || !status || !load) return std::nullopt;
  const auto fight_text = parse_fight_page(load->page.text);
  if (!fight_text) return std::nullopt;

  const auto turns = turns_this_run(status_member(*status));
  // Reached only after the page has yielded a text, so a missing turn count on any other page
  // merely drops that record.
  if (!turns) throw Platform::UserFailure("a fight in the turn log has no usable status");
  return FightLogRecord{*day,        *turns,  load->request.uri,   load->page.uri,
                        *fight_text, *status, load->request.fields};
}

FightSummary fight_summary(std::string_view log_text) {
  std::vector<FightLogRecord> records;
  for (const std::string_view line : Text::lines(log_text)) {
    if (auto record = decode_log_record(line)) records.push_back(std::move(*record));
  }
  FightSummary summary;
  auto& days = summary.days;
  for (const FightLogRecord& record : records) {
    // Every record can open a day, so a day without fights appears with an empty list. Only the
    // latest entry is compared: days 1, 1, 2, 1 give three entries, 1, 2 and 1.
    if (days.empty() || days.back().first != record.day) days.push_back({record.day, {}});
    if (is_fight(record)) days.back().second.push_back(report_fight(record));
  }
  return summary;
}

}  // namespace LogParser
