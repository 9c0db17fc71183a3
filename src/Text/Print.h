// Writes values in the printed-value notation (Notation.h). Printing never fails, and the result
// is one line of printable ASCII.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Clock.h"
#include "Text/Notation.h"

namespace Text {

/// Specialised for every type that can be printed.
template <typename T>
struct Printer;

// The value's type alone picks the Printer, and everything is appended to the one `out`, so nested
// values build no strings of their own.
template <typename T>
void print_to(std::string& out, const T& value, Position position = Position::free) {
  Printer<T>::print(out, value, position);
}

template <typename T>
std::string print(const T& value) {
  std::string out;
  print_to(out, value);
  return out;
}

/// Prints a constructor word followed by its arguments, such as `Just 3`.
template <typename... Arguments>
void print_applied(std::string& out, Position position, std::string_view word,
                   const Arguments&... arguments) {
  // As an argument, `Just 3` becomes `(Just 3)`, while a word without arguments is a single token
  // and stays bare.
  const bool enclosed = position == Position::argument && sizeof...(arguments) > 0;
  if (enclosed) out += '(';
  out += word;
  ((out += ' ', print_to(out, arguments, Position::argument)), ...);
  if (enclosed) out += ')';
}

// Works byte by byte: byte 233 before the digit 5 is written `\233\&5`, because without `\&` the
// digit would read as part of the code.
void print_text(std::string& out, std::string_view text);
// `decimal` is a number already in digits. Only a leading minus in argument position brings
// parentheses, so -7 becomes `(-7)`.
void print_decimal(std::string& out, std::string_view decimal, Position position);

template <typename Elements>
void print_list(std::string& out, const Elements& elements) {
  out += '[';
  // Empty before the first element and a comma from then on. The commas already set elements
  // apart, so they print in free position: `[Just 1,Nothing]`.
  std::string_view separator;
  for (const auto& element : elements) print_to(out += std::exchange(separator, ","), element);
  out += ']';
}

template <std::convertible_to<std::string_view> T>
struct Printer<T> {
  static void print(std::string& out, std::string_view text, Position) { print_text(out, text); }
};

// bool is an integral type too. Without this full specialisation the one for integers would take
// it and print 1 for True.
template <>
struct Printer<bool> {
  static void print(std::string& out, bool value, Position) { out += value ? "True" : "False"; }
};

// Character types land here as well, so a char 'A' prints as its code, 65.
template <std::integral T>
struct Printer<T> {
  static void print(std::string& out, T number, Position position) {
    print_decimal(out, std::to_string(number), position);
  }
};

// The content is printed as an argument, which is why nested optionals give `Just (Just 3)` and
// `Just Nothing`.
template <typename T>
struct Printer<std::optional<T>> {
  static void print(std::string& out, const std::optional<T>& value, Position position) {
    if (value) return print_applied(out, position, "Just", *value);
    out += "Nothing";
  }
};

template <PairOrTuple T>
struct Printer<T> {
  // The tuple's own parentheses already make it one token, so the position doesn't matter and the
  // items print in free position.
  static void print(std::string& out, const T& tuple, Position) {
    char before = '(';
    std::apply(
        [&](const auto&... item) { (print_to(out += std::exchange(before, ','), item), ...); },
        tuple);
    out += ')';
  }
};

template <typename T>
struct Printer<std::vector<T>> {
  static void print(std::string& out, const std::vector<T>& list, Position) {
    print_list(out, list);
  }
};

template <>
struct Printer<Map> {
  static void print(std::string& out, const Map& map, Position position);
};

template <Record T>
struct Printer<T> {
  static void print(std::string& out, const T& record, Position position) {
    std::apply([&](const auto&... field) { print_fields(out, position, field...); },
               record.fields());
  }

  static void print_fields(std::string& out, Position position, const auto&... field) {
    if constexpr (T::field_names.empty()) {
      print_applied(out, position, T::constructor, field...);
    } else {
      // Braces don't replace the parentheses here: Reader refuses a constructor word in argument
      // position, so `Just (Point {x = 1, y = 2})` needs them to be read back.
      if (position == Position::argument) out += '(';
      out += T::constructor;
      // Steps along with the fields, so `field_names` must hold a name for each member of
      // `fields()`, in the same order.
      auto name = T::field_names.begin();
      const char* before = " {";
      (print_to(out.append(std::exchange(before, ", ")).append(*name++).append(" = "), field), ...);
      out += position == Position::argument ? "})" : "}";
    }
  }
};

// The text contains blanks but gets no parentheses even after a word, as in `Just 2011-05-02
// 13:04:05.5 UTC`.
template <>
struct Printer<Platform::UtcTime> {
  static void print(std::string& out, Platform::UtcTime time, Position);
};

template <>
struct Printer<Platform::LocalTime> {
  static void print(std::string& out, const Platform::LocalTime& time, Position);
};

/// Seconds followed by "s". It never stands in parentheses.
template <>
struct Printer<Platform::Duration> {
  static void print(std::string& out, Platform::Duration duration, Position);
};

/// The same, with up to twelve decimals.
template <>
struct Printer<Platform::FineDuration> {
  static void print(std::string& out, Platform::FineDuration duration, Position);
};

}  // namespace Text
