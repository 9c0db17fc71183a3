#include "LogParser/Summary.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <set>

#include "LogParser/SummaryRecord.h"
#include "Logging/Console.h"
#include "Qor/Network.h"

namespace LogParser {
namespace {

using Logging::console_line;
using Qor::Util::PageRequest;
using Text::Integer;
using Text::print;

/// Pages that never stand for the place of a turn.
constexpr std::string_view skipped_paths[] = {"/charpane.php",  "/fight.php",  "/choice.php",
                                              "/actionbar.php", "/skills.php", "/inv_equip.php",
                                              "/store.php"};

/// What a request and a link share when they lead to the same place.
using PlaceKey = std::optional<std::string>;

/// The path; for an adventure, with its place number, and without one nothing.
PlaceKey place_key(const PageRequest& request) {
  const std::string path(request.uri.path());
  if (path != "/adventure.php") return path;
  const Text::Fields parameters = Text::joined(decodeUriQuery(request.uri), request.fields);
  auto value = Text::find_field(parameters, "snarfblat");
  if (!value) value = Text::find_field(parameters, "adv");
  const auto number = Text::leading_decimal(value.value_or(""));
  if (!number) return std::nullopt;
  return path + " " + print(*number);
}

struct Description {
  bool named;
  std::string text;
  bool operator==(const Description&) const = default;
};

/// Turns in a row, by their count before the first and before the last of them.
struct Run {
  Integer first;
  Integer last;
  bool several;
  Description description;
  PlaceKey place;

  std::string line() const {
    return fmt::format("[{}{}] {}{}", print(first + 1), several ? "-" + print(last + 1) : "",
                       description.text, description.named ? "" : " -- ???");
  }
};

void append_run(std::vector<Run>& runs, Run next) {
  if (runs.empty() || runs.back().description != next.description) {
    return runs.push_back(std::move(next));
  }
  runs.back().last = std::move(next.last);
  runs.back().several = true;
}

/// Folds the records in as they come. A place is named only by the records after the visit, so
/// each run keeps the description of its request until all have been seen.
class Summary {
 public:
  void add(SummaryRecord record) {
    if (seen_places_.insert(record.last_adventure).second) places_.push_back(record.last_adventure);
    if (turn_ != record.turns_this_run) begin_turn(std::move(record.turns_this_run));
    if (std::ranges::count(skipped_paths, record.request.uri.path()) == 0) {
      pick_ = std::move(record.request);
    }
  }

  std::vector<std::string> finish() {
    const std::map<PlaceKey, std::string> names = report_known_places();
    std::vector<Run> named_runs;
    for (Run& run : runs_) {
      if (run.place && names.contains(run.place)) run.description = {true, names.at(run.place)};
      append_run(named_runs, std::move(run));
    }
    std::vector<std::string> lines;
    std::ranges::transform(named_runs, std::back_inserter(lines), &Run::line);
    return lines;
  }

 private:
  void begin_turn(Integer turn) {
    if (pick_) {
      const std::string request = print(pick_->uri) + " ???    " + print(pick_->fields);
      append_run(runs_, {turn_, turn_, false, {false, request}, place_key(*pick_)});
    }
    pick_.reset();
    turn_ = std::move(turn);
  }

  std::map<PlaceKey, std::string> report_known_places() const {
    console_line("lastadvstuff:");
    std::map<PlaceKey, std::string> names;
    std::set<std::string> reported;
    for (const auto& [name, link] : places_) {
      const Text::Uri uri = Qor::mkuri(link).resolved_against(Qor::mkuri("/"));
      const std::string place = print(std::pair(uri, name));
      if (reported.insert(place).second) console_line("  " + place);
      names.emplace(place_key({uri}), name);
    }
    return names;
  }

  std::vector<SummaryRecord::LastAdventure> places_;
  std::set<SummaryRecord::LastAdventure> seen_places_;
  std::vector<Run> runs_;
  Integer turn_;
  /// The latest request of the turn in progress that can stand for its place.
  std::optional<PageRequest> pick_;
};

}  // namespace

std::vector<std::string> summarize_detailed_log(ByteSource& log) {
  Summary summary;
  std::size_t count = 0;
  for_each_line(log, [&](std::string_view line) {
    if (auto record = read_summary_record(++count, line)) summary.add(std::move(*record));
  });
  console_line(fmt::format("parsed length: {}", count));
  return summary.finish();
}

std::vector<std::string> summarize_detailed_log(std::string_view log_text) {
  TextBytes log(log_text);
  return summarize_detailed_log(log);
}

}  // namespace LogParser
