// The head of a message, for the browser's side and the game's alike.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "Qor/Http/Message.h"

namespace Qor::Http {

/// Each with its line break.
using Lines = std::vector<std::string>;

/// The lines up to and with the first blank one. The end of the stream counts as an empty line.
StreamResult<Lines> read_until_blank_line(Stream& stream);

/// The same, after any blank lines that stand before the message.
StreamResult<Lines> read_head_lines(Stream& stream);

/// Never fails: a line without a colon is dropped. An indented line continues the one before.
/// A `version` other than HTTP/1.1 goes in front as X-HTTP-Version.
Headers parse_headers(std::span<const std::string> lines, std::string_view version = "HTTP/1.1");

}  // namespace Qor::Http
