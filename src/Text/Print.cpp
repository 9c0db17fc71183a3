#include "Text/Print.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "Text/Strings.h"

namespace Text {
namespace {

using namespace std::chrono;

// Every page is printed twice for the turn log, so texts are worked through a word at a time.
using Word = std::uint64_t;
static_assert(std::endian::native == std::endian::little,
              "a word's first character is its low byte");

constexpr Word in_every_byte(unsigned char byte) { return byte * (~Word(0) / 0xFF); }

/// How many of the first characters of `word`, in memory order, stand for themselves. The terms
/// set the top bit of a byte that is above 127, is 127, is below the blank, is a quote, and is a
/// backslash; a borrow can set it in a later byte too, but never in an earlier one.
constexpr int plain_prefix(Word word) {
  const Word ones = in_every_byte(1);
  const Word objections = word | (word + ones) | (word - in_every_byte(' ')) |
                          ((word ^ in_every_byte('"')) - ones) |
                          ((word ^ in_every_byte('\\')) - ones);
  const Word flags = objections & in_every_byte(0x80);
  return flags == 0 ? static_cast<int>(sizeof word) : std::countr_zero(flags) / 8;
}

/// Its escape, SO, is the beginning of another: SOH.
constexpr char shift_out = 14;

/// How one character is written.
struct alignas(Word) Spelling {
  std::array<char, 4> letters{};
  std::uint8_t size = 0;
  /// A next character could read as more of this escape.
  bool open_ended = false;

  constexpr Spelling& add(char letter) {
    letters.at(size++) = letter;
    return *this;
  }
};

constexpr Spelling spell(unsigned char code) {
  const auto c = static_cast<char>(code);
  const std::size_t short_escape = short_escaped.find(c);
  if (short_escape != std::string_view::npos) {
    return Spelling().add('\\').add(short_escapes[short_escape]);
  }
  if (c >= ' ' && c <= '~') return Spelling().add(c);

  Spelling escape = Spelling().add('\\');
  if (code > 127) {
    for (const int place : {100, 10, 1}) escape.add(static_cast<char>('0' + code / place % 10));
  } else {
    for (const char letter : code == 127 ? "DEL" : control_names[code]) escape.add(letter);
  }
  escape.open_ended = code > 127 || c == shift_out;
  return escape;
}

constexpr auto spellings = [] {
  std::array<Spelling, 256> all;
  for (std::size_t code = 0; code < all.size(); ++code) {
    all[code] = spell(static_cast<unsigned char>(code));
  }
  return all;
}();

/// Room for the characters of a word, if each is as long as "\233\&".
constexpr std::size_t longest_word = 6 * sizeof(Word);

/// Writes the first character of `text`.
char* write_character(char* to, std::string_view text) {
  const Spelling& spelling = spellings[static_cast<unsigned char>(text[0])];
  std::memcpy(to, spelling.letters.data(), spelling.letters.size());
  to += spelling.size;
  if (spelling.open_ended && text.size() > 1 &&
      (text[0] == shift_out ? text[1] == 'H' : is_digit(text[1]))) {
    *to++ = '\\';
    *to++ = '&';
  }
  return to;
}

/// Takes the characters of `text` up to the first that needs an escape, a word at most, and that
/// one too if it comes before the end of the word. A short rest goes one by one.
char* write_word(char* to, std::string_view& text) {
  if (text.size() < sizeof(Word)) {
    to = write_character(to, text);
    text.remove_prefix(1);
    return to;
  }
  Word word = 0;
  std::memcpy(&word, text.data(), sizeof word);
  // The whole word is stored, so that the copy is one move; only the plain part of it counts.
  std::memcpy(to, &word, sizeof word);
  const auto plain = static_cast<std::size_t>(plain_prefix(word));
  to += plain;
  text.remove_prefix(plain);
  if (plain == sizeof word) return to;
  to = write_character(to, text);
  text.remove_prefix(1);
  return to;
}

/// Without fmt, because every line of the debug log begins with a time.
void print_digits(std::string& out, std::string_view before, std::int64_t number,
                  std::size_t width) {
  const std::string digits = std::to_string(number);
  out.append(before).append(width - std::min(width, digits.size()), '0').append(digits);
}

constexpr std::size_t decimals_of(std::intmax_t denominator) {
  std::size_t decimals = 0;
  for (; denominator > 1; denominator /= 10) ++decimals;
  return decimals;
}

/// A fraction of a second, without the zeros at its end.
template <typename Fraction>
void print_fraction(std::string& out, Fraction fraction) {
  if (fraction == fraction.zero()) return;
  print_digits(out, ".", fraction.count(), decimals_of(Fraction::period::den));
  out.erase(out.find_last_not_of('0') + 1);
}

/// Seconds followed by "s".
void print_seconds(std::string& out, bool negative, seconds whole, auto fraction) {
  if (negative) out += '-';
  out += std::to_string(whole.count());
  print_fraction(out, fraction);
  out += 's';
}

void print_date_and_time(std::string& out, Platform::UtcTime time) {
  const sys_days midnight = floor<days>(time);
  const year_month_day date(midnight);
  const hh_mm_ss clock(time - midnight);
  print_digits(out, "", int(date.year()), 4);
  print_digits(out, "-", unsigned(date.month()), 2);
  print_digits(out, "-", unsigned(date.day()), 2);
  print_digits(out, " ", clock.hours().count(), 2);
  print_digits(out, ":", clock.minutes().count(), 2);
  print_digits(out, ":", clock.seconds().count(), 2);
  print_fraction(out, clock.subseconds());
}

void print_offset(std::string& out, seconds offset) {
  const hh_mm_ss parts(offset);
  print_digits(out, parts.is_negative() ? "-" : "+", parts.hours().count(), 2);
  print_digits(out, "", parts.minutes().count(), 2);
}

}  // namespace

void print_text(std::string& out, std::string_view text) {
  out += '"';
  std::array<char, 8192> buffer;
  while (!text.empty()) {
    char* to = buffer.data();
    const char* const nearly_full = buffer.end() - longest_word;
    while (!text.empty() && to < nearly_full) to = write_word(to, text);
    out.append(buffer.data(), to);
  }
  out += '"';
}

void print_decimal(std::string& out, std::string_view decimal, Position position) {
  if (position == Position::argument && decimal.starts_with('-')) {
    out.append("(").append(decimal).append(")");
  } else {
    out += decimal;
  }
}

void Printer<Map>::print(std::string& out, const Map& map, Position position) {
  if (position == Position::argument) out += '(';
  print_list(out += "fromList ", map);
  if (position == Position::argument) out += ')';
}

void Printer<Platform::UtcTime>::print(std::string& out, Platform::UtcTime time, Position) {
  print_date_and_time(out, time);
  out += " UTC";
}

void Printer<Platform::LocalTime>::print(std::string& out, const Platform::LocalTime& time,
                                         Position) {
  print_date_and_time(out, time.utc + time.offset);
  out += ' ';
  if (time.zone.empty()) print_offset(out, time.offset);
  out += time.zone;
}

void Printer<Platform::Duration>::print(std::string& out, Platform::Duration duration, Position) {
  const Platform::Duration size = abs(duration);
  print_seconds(out, duration < duration.zero(), floor<seconds>(size), size % seconds(1));
}

void Printer<Platform::FineDuration>::print(std::string& out, Platform::FineDuration duration,
                                            Position) {
  const bool negative = duration < Platform::FineDuration();
  const Platform::FineDuration size = negative ? Platform::FineDuration() - duration : duration;
  print_seconds(out, negative, size.whole, size.fraction);
}

}  // namespace Text
