// The printed-value notation: the one text form of state files, the data cache, the turn log and
// the parameter lists of scripts. Print.h writes it and Read.h reads it; this is what they share.
//
//   "a\tb"   -7   True   Just (-7)   ("k","v")   [1,2]   fromList [("k","v")]
//   Point {x = 1, y = 2}   2011-05-02 13:04:05.5 UTC
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace Text {

using Map = std::map<std::string, std::string, std::less<>>;

/// After a word such as Just, a value of several tokens stands in parentheses.
enum class Position { free, argument };

/// A struct that describes itself, and so can be printed and read:
///
///   static constexpr std::string_view constructor = "Point";
///   static constexpr std::array field_names = {"x", "y"};  // or no_field_names: Point 1 2
///   auto fields() const { return std::tie(x, y); }
template <typename T>
concept Record = requires(const T& record) {
  T::constructor;
  T::field_names;
  record.fields();
};

inline constexpr std::array<const char*, 0> no_field_names{};

template <typename T>
concept PairOrTuple = requires {
  std::tuple_size<T>::value;
};

/// The escape names of the codes 0 to 32.
inline constexpr std::array<std::string_view, 33> control_names = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",  "SP"};

/// The characters that have a two-character escape, and what follows the backslash for each.
inline constexpr std::string_view short_escaped = "\"\\\n\t\r\a\b\v\f";
inline constexpr std::string_view short_escapes = "\"\\ntrabvf";

}  // namespace Text
