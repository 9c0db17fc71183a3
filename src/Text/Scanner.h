#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Clock.h"

namespace Text {

/// Takes the tokens of the printed-value notation (Notation.h) from the front of a text, each
/// with the white space before it.
class Scanner {
 public:
  struct Numeral {
    bool negative;
    int base;
    std::string_view digits;
  };

  explicit Scanner(std::string_view text) : rest_(text) {}

  std::string_view rest() const { return rest_; }

  /// These two take nothing when they return false.
  bool take(char symbol);
  bool take_word(std::string_view word);

  /// When one of these is absent, the scanner is of no further use.
  std::optional<std::string> text();
  std::optional<Numeral> numeral();
  /// Digits beyond the picosecond are dropped.
  std::optional<Platform::FineTime> fine_utc_time();
  /// Digits beyond the microsecond are dropped.
  std::optional<Platform::UtcTime> utc_time();

 private:
  std::string_view rest_;
};

}  // namespace Text
