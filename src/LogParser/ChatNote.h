// The two chat commands that go into the turn log and not to the game.
#pragma once

#include <optional>
#include <string>

#include "Text/Uri.h"

namespace LogParser {

struct ChatNote {
  /// "/addnote" or "/log".
  std::string command;
  std::string text;
};

/// Absent for any request that does not submit one of the two.
std::optional<ChatNote> parse_chat_note(const Text::Uri& request);

inline bool is_chat_command(const Text::Uri& request) {
  return parse_chat_note(request).has_value();
}

}  // namespace LogParser
