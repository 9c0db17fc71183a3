// Small operations on text. Text is bytes throughout, and none of these looks at the locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Text {

inline constexpr std::string_view ascii_space = " \t\n\v\f\r";
/// With the no-break space, for the few values that are never UTF-8.
inline constexpr std::string_view latin1_space = " \t\n\v\f\r\xA0";

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_alphanumeric(char c) { return is_letter(c) || is_digit(c); }
constexpr bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// The value of `c` as a digit of `base`, which is at most 16.
std::optional<int> digit_value(char c, int base);

/// The digits of `base` at the front of `text`; there may be none.
std::string_view leading_digits(std::string_view text, int base = 10);

/// Removes `prefix` from the front of `text` if it stands there.
bool consume(std::string_view& text, std::string_view prefix);

std::string_view trim(std::string_view text, std::string_view space = ascii_space);

/// Only ASCII letters have a case here.
bool equal_ignoring_case(std::string_view a, std::string_view b);

/// What stands before and after the first `separator`; without one, `text` and nothing.
std::pair<std::string_view, std::string_view> cut(std::string_view text, char separator);

/// One piece more than there are separators.
std::vector<std::string_view> split(std::string_view text, char separator);

/// The lines without their line feeds. A final line feed starts no further line.
std::vector<std::string_view> lines(std::string_view text);

/// The runs of characters between white space.
std::vector<std::string_view> words(std::string_view text);

/// For a code from 128 up.
std::string utf8_bytes(int code);

/// `from` must not be empty.
std::string replace_all(std::string text, std::string_view from, std::string_view to);

template <typename Texts>
std::string join(const Texts& texts, std::string_view separator) {
  std::string joined;
  std::string_view before;
  for (const auto& text : texts) joined.append(std::exchange(before, separator)).append(text);
  return joined;
}

}  // namespace Text
