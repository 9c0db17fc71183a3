// Writing the turn log. A record is one line: a printed list of pairs of texts, in which each
// value is itself a printed value. It holds neither the session's hash nor a password.
//
// Nothing is written while no state is loaded. A log that cannot be written is an IoFailure.
#pragma once

#include <string>

#include "Platform/Clock.h"
#include "Qor/Util/ConnRef.h"

namespace LogParser {

/// How things stood before a page was fetched.
struct LogPre {
  Platform::LocalTime lpTime;
  std::string lpStatus;
  State::StateMaps lpState;
};

/// May fetch the status, and throws what that throws.
LogPre setup_turn_log_data(const Qor::Util::ConnRefT& conn);

void log_page_load(const LogPre& pre, const Qor::Util::PageRequest& request,
                   const Qor::Util::Page& page, const Qor::Util::ConnRefT& conn);

void log_message_entry(std::string_view reason, const LogPre& pre, std::string_view message,
                       const Qor::Util::ConnRefT& conn);

/// Writes the pairs that every record has, then `extra`, whose values are already printed.
void log_turn_data(std::string_view type, const LogPre& pre, Text::Fields extra,
                   const Qor::Util::ConnRefT& conn);

}  // namespace LogParser
