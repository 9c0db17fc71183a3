#include "Qor/Http/Head.h"

#include <algorithm>

#include "Text/Strings.h"

namespace Qor::Http {
namespace {

bool is_line_break(std::string_view line) { return line == "\r\n" || line == "\n"; }

/// Blanks in place of the bytes that would end a line in a message written from the value.
std::string header_value(std::string_view text) {
  std::string value(Text::trim(text));
  std::ranges::replace_if(
      value, [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
  return value;
}

Lines unfold(std::span<const std::string> lines) {
  Lines unfolded;
  for (const std::string& line : lines) {
    if (!unfolded.empty() && (line.starts_with(' ') || line.starts_with('\t'))) {
      unfolded.back().append(" ").append(Text::trim(line));
    } else {
      unfolded.emplace_back(Text::trim(line));
    }
  }
  return unfolded;
}

}  // namespace

StreamResult<Lines> read_until_blank_line(Stream& stream) {
  Lines lines;
  do {
    auto line = stream.read_line();
    if (!line) return line.failure();
    lines.push_back(std::move(*line));
  } while (!lines.back().empty() && !is_line_break(lines.back()));
  return lines;
}

StreamResult<Lines> read_head_lines(Stream& stream) {
  for (;;) {
    auto lines = read_until_blank_line(stream);
    if (!lines || !is_line_break(lines->front())) return lines;
  }
}

Headers parse_headers(std::span<const std::string> lines, std::string_view version) {
  Headers headers;
  if (version != "HTTP/1.1") headers.push_back({"X-HTTP-Version", header_value(version)});
  for (const std::string& line : unfold(lines)) {
    const auto [name, value] = Text::cut(line, ':');
    if (name != line) headers.push_back({std::string(name), header_value(value)});
  }
  return headers;
}

}  // namespace Qor::Http
