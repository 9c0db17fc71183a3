// The fights in a turn log.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Text/Form.h"
#include "Text/Integer.h"

namespace LogParser {

/// What a page is about: the monster of a fight, else the title of an adventure.
std::optional<std::string> parse_fight_page(std::string_view page);

struct FightLogRecord {
  Text::Integer day;
  Text::Integer turns_this_run;
  Text::Uri requested_url;
  Text::Uri retrieved_url;
  std::string fight_text;
  std::string status_text;
  Text::FormFields parameters;
};

/// Absent for an incomplete record, and for a page that parse_fight_page makes nothing of.
/// Throws UserFailure for a damaged line, and for a status without the turns.
std::optional<FightLogRecord> decode_log_record(std::string_view line);

struct Fight {
  std::string kind = "fight";
  std::string text;
  std::string status_text;
  /// The request that led to it, with all its parameters in the query.
  Text::Uri url;
};

struct FightSummary {
  /// The head of the summary is the same for every log.
  std::string first_label = "XXX";
  std::string second_label = "XXX";
  Text::Integer number = 12345;
  std::vector<std::pair<Text::Integer, std::vector<Fight>>> days;
};

/// Also prints one console line for each fight.
FightSummary fight_summary(std::string_view log_text);

}  // namespace LogParser
