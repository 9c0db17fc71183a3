#pragma once

#include <optional>
#include <string>

#include "Qor/Util/Page.h"
#include "Text/Integer.h"

namespace LogParser {

/// What the summary needs of one turn-log record.
struct SummaryRecord {
  struct LastAdventure {
    std::string name;
    std::string link;
    auto operator<=>(const LastAdventure&) const = default;
  };

  Text::Integer turns_this_run;
  LastAdventure last_adventure;
  Qor::Util::PageRequest request;
};

/// Prints `number` on the console. Absent for a record that lacks something.
///
/// The turns and the last adventure come from the record's "character status" if it has one, and
/// a malformed one is a UserFailure, as is a damaged line. Our own records have none: there they
/// come from the "status", and a record whose status is of no use is just absent.
std::optional<SummaryRecord> read_summary_record(std::size_t number, std::string_view line);

}  // namespace LogParser
