#include "Text/Print.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "Text/Strings.h"

namespace Text {
namespace {

using namespace std::chrono;

constexpr bool stands_for_itself(char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; }

/// `next` is the character that follows: it must not read as more of the escape.
void print_escape(std::string& out, char c, char next) {
  const auto code = static_cast<unsigned char>(c);
  out += '\\';
  if (const std::size_t at = short_escaped.find(c); at != std::string_view::npos) {
    out += short_escapes[at];
  } else if (code < control_names.size()) {
    out += control_names[code];
    if (control_names[code] == "SO" && next == 'H') out += "\\&";
  } else if (code == 127) {
    out += "DEL";
  } else {
    out += std::to_string(code);
    if (is_digit(next)) out += "\\&";
  }
}

void print_fraction(std::string& out, microseconds fraction) {
  if (fraction == fraction.zero()) return;
  fmt::format_to(std::back_inserter(out), ".{:06}", fraction.count());
  out.erase(out.find_last_not_of('0') + 1);
}

void print_date_and_time(std::string& out, Platform::UtcTime time) {
  const sys_days midnight = floor<days>(time);
  const year_month_day date(midnight);
  const hh_mm_ss clock(time - midnight);
  fmt::format_to(std::back_inserter(out), "{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(date.year()),
                 unsigned(date.month()), unsigned(date.day()), clock.hours().count(),
                 clock.minutes().count(), clock.seconds().count());
  print_fraction(out, clock.subseconds());
}

std::string offset_text(seconds offset) {
  const hh_mm_ss parts(offset);
  return fmt::format("{}{:02}{:02}", parts.is_negative() ? '-' : '+', parts.hours().count(),
                     parts.minutes().count());
}

}  // namespace

void print_text(std::string& out, std::string_view text) {
  out += '"';
  for (auto at = text.begin();;) {
    const auto special = std::find_if_not(at, text.end(), stands_for_itself);
    out.append(at, special);
    if (special == text.end()) break;
    at = special + 1;
    print_escape(out, *special, at == text.end() ? '"' : *at);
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
  out += time.zone.empty() ? offset_text(time.offset) : time.zone;
}

void Printer<Platform::Duration>::print(std::string& out, Platform::Duration duration, Position) {
  if (duration < duration.zero()) out += '-';
  out += std::to_string(floor<seconds>(abs(duration)).count());
  print_fraction(out, abs(duration) % seconds(1));
  out += 's';
}

}  // namespace Text
