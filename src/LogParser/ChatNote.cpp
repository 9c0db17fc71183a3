/*
 * Recognises a submitted chat line that is one of two slash commands, and splits it into the
 * command and its text.
 */
#include "LogParser/ChatNote.h"

#include "Text/Form.h"
#include "Text/Match.h"

namespace LogParser {

std::optional<ChatNote> parse_chat_note(const Text::Uri& request) {
  if (request.path() != "/submitnewchat.php") return std::nullopt;
  const Text::Fields query = decodeUriQuery(request).value_or(Text::Fields());
  // "/log  hello" gives "log" and "hello"; "/log" alone gives an empty text.
  const auto parts =
      Text::only_match("^/([a-z]+) *(.*)$", Text::find_field(query, "graf").value_or(""));
  if (!parts || (parts->front() != "addnote" && parts->front() != "log")) return std::nullopt;
  return ChatNote{"/" + parts->front(), parts->back()};
}

}  // namespace LogParser
