/*
 * Reads tokens by moving the start of a string_view past whatever was accepted. The public methods
 * all work on `rest_`, and pass it by reference to the local helpers, which shorten it as they go.
 * A helper that fails may already have taken part of the text, so a caller can try alternatives
 * only with take and take_word. Quoted text goes through the escape helpers, and a time is put
 * together from a date, a time of day and a zone offset, taken in that order.
 */
#include "Text/Scanner.h"

#include <algorithm>
#include <charconv>

#include "Text/Notation.h"
#include "Text/Strings.h"

namespace Text {
namespace {

using namespace std::chrono;

std::string_view after_space(std::string_view text) {
  return {std::ranges::find_if_not(text, is_space), text.end()};
}

// The result is a view into the same characters, so it remains usable after `text` has moved past
// them.
std::string_view take_digits(std::string_view& text, int base = 10) {
  const std::string_view digits = leading_digits(text, base);
  text.remove_prefix(digits.size());
  return digits;
}

/// Absent without digits, and for a value above `most`.
std::optional<int> take_number(std::string_view& text, int most, int base = 10) {
  const std::string_view digits = take_digits(text, base);
  int value = 0;
  const auto outcome = std::from_chars(digits.begin(), digits.end(), value, base);
  // The error code must be checked as well as the value: when the digits overflow an int, `value`
  // is still 0 and would pass as a number. The digits are gone from `text` even when the number is
  // refused.
  return outcome.ec == std::errc() && value <= most ? std::optional(value) : std::nullopt;
}

/// Takes an "x" or an "o" if a digit of the base that it announces follows. A number may also
/// write them in capitals, an escape may not.
int take_base_letter(std::string_view& text, bool capitals) {
  // With "x41" it returns 16 and leaves "41". With "xg" it returns 10 and takes nothing, since g
  // is no digit of base 16.
  if (text.size() < 2) return 10;
  const char letter = text.front();
  const int base = letter == 'x' || (capitals && letter == 'X')   ? 16
                   : letter == 'o' || (capitals && letter == 'O') ? 8
                                                                  : 10;
  if (base == 10 || !digit_value(text[1], base)) return 10;
  text.remove_prefix(1);
  return base;
}

// Works on its own copy of the view, so the caller's text doesn't move. "e5", "E-3" and ".5"
// count, but "." or "e" without digits after it does not.
bool starts_fraction_or_exponent(std::string_view text) {
  if (consume(text, "e") || consume(text, "E")) {
    if (!consume(text, "-")) consume(text, "+");
  } else if (!consume(text, ".")) {
    return false;
  }
  return !leading_digits(text).empty();
}

/// The code that the escape at the front of `text` stands for. Its backslash is already taken.
std::optional<int> take_escaped_code(std::string_view& text) {
  if (text.empty()) return std::nullopt;
  // The two strings run in parallel: n is at index 2 of the one, the line feed at index 2 of the
  // other.
  if (const std::size_t at = short_escapes.find(text.front()); at != std::string_view::npos) {
    text.remove_prefix(1);
    return short_escaped[at];
  }
  // `\65`, `\x41` and `\o101` all give 65. The bound is the highest Unicode code point.
  if (const int base = take_base_letter(text, false); base != 10 || is_digit(text.front())) {
    return take_number(text, 0x10FFFF, base);
  }
  // `\^A` is 1, the distance from '@' to 'A'; the range ends with `\^_`, which is 31.
  if (text.size() >= 2 && text[0] == '^' && text[1] >= '@' && text[1] <= '_') {
    const int code = text[1] - '@';
    text.remove_prefix(2);
    return code;
  }
  if (consume(text, "'")) return '\'';
  if (consume(text, "DEL")) return 127;
  // SOH comes before SO, so the longer name wins.
  for (std::size_t code = 0; code < control_names.size(); ++code) {
    if (consume(text, control_names[code])) return static_cast<int>(code);
  }
  return std::nullopt;
}

bool take_escape(std::string_view& text, std::string& out) {
  // `\&` adds no character. It only ends the escape before it, so that `\233\&5` is byte 233 and
  // then the digit 5.
  if (consume(text, "&")) return true;
  // A backslash, white space and another backslash form a gap that also adds nothing, so a long
  // text can be broken across lines.
  if (!text.empty() && is_space(text.front())) return consume(text = after_space(text), "\\");
  const auto code = take_escaped_code(text);
  if (!code) return false;
  // A code up to 255 is that byte, as it was printed; only a higher one needs an encoding.
  if (*code <= 0xFF) out += static_cast<char>(*code);
  if (*code > 0xFF) out += utf8_bytes(*code);
  return true;
}

/// A number of at most `most` that follows `separator`.
std::optional<int> take_field(std::string_view& text, std::string_view separator, int most) {
  return consume(text, separator) ? take_number(text, most) : std::nullopt;
}

std::optional<sys_days> take_date(std::string_view& text) {
  const auto y = take_number(text, int(year::max()));
  const auto m = take_field(text, "-", 12);
  const auto d = take_field(text, "-", 31);
  // The bounds 12 and 31 let 2011-02-30 through; ok() refuses it because it knows the length of
  // each month.
  if (!y || !m || !d || !(year(*y) / *m / *d).ok()) return std::nullopt;
  return year(*y) / *m / *d;
}

std::optional<Platform::FineDuration> take_time_of_day(std::string_view& text) {
  const auto h = take_number(text, 23);
  const auto m = take_field(text, ":", 59);
  // 60 allows for a leap second. The parts are simply added, so 23:59:60 is 86400 seconds, the
  // midnight that follows.
  const auto s = take_field(text, ":", 60);
  // Without a point the fraction is "0". A point with no digits after it leaves this empty, and
  // the time is refused.
  std::string fraction(consume(text, ".") ? take_digits(text) : "0");
  if (!h || !m || !s || fraction.empty()) return std::nullopt;
  constexpr std::size_t picosecond_digits = 12;
  // Pads or cuts to a count of picoseconds: "5" becomes "500000000000", half a second. Twelve
  // digits always fit what stoll returns.
  fraction.resize(picosecond_digits, '0');
  return Platform::FineDuration(hours(*h) + minutes(*m) + seconds(*s),
                                Platform::Picoseconds(std::stoll(fraction)));
}

std::optional<minutes> take_zone_offset(std::string_view& text) {
  if (consume(text, "UTC")) return minutes(0);
  const int sign = consume(text, "+") ? 1 : consume(text, "-") ? -1 : 0;
  // Exactly four digits are required, so the take_number below always has a value. "-0330" becomes
  // 330, then 3 hours and 30 minutes, negated.
  if (sign == 0 || leading_digits(text).size() != 4) return std::nullopt;
  const int digits = take_number(text, 9999).value();
  return sign * (hours(digits / 100) + minutes(digits % 100));
}

}  // namespace

bool Scanner::take(char symbol) {
  // The blanks are skipped in a separate view, so that a failed attempt leaves even them in place
  // for the next one.
  const std::string_view next = after_space(rest_);
  if (!next.starts_with(symbol)) return false;
  rest_ = next.substr(1);
  return true;
}

bool Scanner::take_word(std::string_view word) {
  std::string_view next = after_space(rest_);
  // The word must end here: `Nothing` is not found in "Nothingness", but `Just` is found in
  // "Just(3)".
  if (!consume(next, word) || (!next.empty() && is_alphanumeric(next.front()))) return false;
  rest_ = next;
  return true;
}

std::optional<std::string> Scanner::text() {
  if (!take('"')) return std::nullopt;
  std::string text;
  for (;;) {
    // Everything up to the next quote or backslash is copied in one run. If neither comes, the
    // closing quote is missing and the text is refused.
    const auto special = std::ranges::find_if(rest_, [](char c) { return c == '"' || c == '\\'; });
    if (special == rest_.end()) return std::nullopt;
    text.append(rest_.begin(), special);
    rest_ = {special + 1, rest_.end()};
    if (*special == '"') return text;
    if (!take_escape(rest_, text)) return std::nullopt;
  }
}

std::optional<Scanner::Numeral> Scanner::numeral() {
  const bool negative = take('-');
  rest_ = after_space(rest_);
  int base = 10;
  // Tried on a copy, because the zero is a prefix only if a base letter and a digit follow. "0x1F"
  // gives base 16 and "1F", while "0xg" is the number 0 with "xg" left over.
  if (std::string_view prefixed = rest_; consume(prefixed, "0")) {
    base = take_base_letter(prefixed, true);
    if (base != 10) rest_ = prefixed;
  }
  const std::string_view digits = take_digits(rest_, base);
  // "1.5" is refused rather than read as 1 with ".5" left over. In base 16 an e is a digit, so the
  // check is for base 10 only.
  if (digits.empty() || (base == 10 && starts_fraction_or_exponent(rest_))) return std::nullopt;
  return Numeral{negative, base, digits};
}

std::optional<Platform::FineTime> Scanner::fine_utc_time() {
  const auto date = take_date(rest_ = after_space(rest_));
  const auto time_of_day = take_time_of_day(rest_ = after_space(rest_));
  const auto offset = take_zone_offset(rest_ = after_space(rest_));
  if (!date || !time_of_day || !offset) return std::nullopt;
  // The offset is how far local time is ahead of UTC, so it is subtracted: 13:00 +0200 is 11:00
  // UTC.
  const seconds whole = sys_days(*date).time_since_epoch() + time_of_day->whole - *offset;
  return Platform::FineTime({whole, time_of_day->fraction});
}

std::optional<Platform::UtcTime> Scanner::utc_time() {
  const auto time = fine_utc_time();
  if (!time) return std::nullopt;
  const Platform::FineDuration since = time->since_1970;
  return Platform::UtcTime(since.whole + floor<Platform::Duration>(since.fraction));
}

}  // namespace Text
