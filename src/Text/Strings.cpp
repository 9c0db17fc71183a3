/*
 * Basic operations on text. Those that return views copy no characters: their results point into
 * the caller's text and are valid only as long as it is. consume also moves the start of the
 * caller's view, but only when the prefix matched, so calls can be chained to try one prefix after
 * another. utf8_bytes and replace_all return strings of their own.
 */
#include "Text/Strings.h"

#include <algorithm>
#include <cstring>

namespace Text {
namespace {

constexpr char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

}  // namespace

std::optional<int> digit_value(char c, int base) {
  if (!is_alphanumeric(c)) return std::nullopt;
  // Letters count on from 10 in either case, so f and F are both 15, a digit in base 16 but not in
  // base 8.
  const int value = is_digit(c) ? c - '0' : to_lower(c) - 'a' + 10;
  return value < base ? std::optional(value) : std::nullopt;
}

std::string_view leading_digits(std::string_view text, int base) {
  const auto end = std::ranges::find_if(text, [base](char c) { return !digit_value(c, base); });
  return {text.begin(), end};
}

bool consume(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

std::string_view trim(std::string_view text, std::string_view space) {
  // If all is space, the search gives npos, and min turns that into the whole length. On the empty
  // rest, npos + 1 below wraps to 0.
  text.remove_prefix(std::min(text.find_first_not_of(space), text.size()));
  return text.substr(0, text.find_last_not_of(space) + 1);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, to_lower, to_lower);
}

std::pair<std::string_view, std::string_view> cut(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  // The second part is then an empty view at the end of `text`, so "a" and "a=" cut at '=' give
  // the same result.
  if (at == std::string_view::npos) return {text, text.substr(text.size())};
  return {text.substr(0, at), text.substr(at + 1)};
}

// Gives one piece more than there are separators: "a,,b" has an empty piece in the middle, and an
// empty text gives one empty piece.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  pieces.push_back(text);
  return pieces;
}

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> pieces = split(text, '\n');
  // split returns at least one piece, so back() exists. Only the piece after a final line feed is
  // dropped: "a\n\n" is still "a" and an empty line.
  if (pieces.back().empty()) pieces.pop_back();
  return pieces;
}

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> found;
  for (auto end = text.begin();;) {
    const auto start = std::find_if_not(end, text.end(), is_space);
    if (start == text.end()) return found;
    end = std::find_if(start, text.end(), is_space);
    found.emplace_back(start, end);
  }
}

std::string utf8_bytes(int code) {
  constexpr int first_byte_marks[] = {0, 0xC0, 0xE0, 0xF0};
  // Meant for codes from 0x80 up, as one continuation byte is the least it writes. 0x20AC takes
  // two and becomes E2 82 AC.
  int continuations = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  std::string bytes = {
      static_cast<char>(first_byte_marks[continuations] | code >> 6 * continuations)};
  while (continuations-- > 0) bytes += static_cast<char>(0x80 | (code >> 6 * continuations & 0x3F));
  return bytes;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  std::string replaced;
  std::size_t copied = 0;
  // Not find(): it stops at every first letter, and whole pages are searched here.
  while (const void* const found =
             ::memmem(&text[copied], text.size() - copied, from.data(), from.size())) {
    const std::size_t at = static_cast<const char*>(found) - text.data();
    replaced.append(text, copied, at - copied).append(to);
    // The search goes on behind the match, so neither the inserted text nor an overlapping match
    // is replaced: "aaa" with "aa" to "b" gives "ba".
    copied = at + from.size();
  }
  if (copied == 0) return text;
  replaced.append(text, copied);
  return replaced;
}

}  // namespace Text
