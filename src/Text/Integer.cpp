/*
 * Converts between digits and integers of any size; the reading functions isolate sign and digits,
 * then leave the value to from_digits.
 */
#include "Text/Integer.h"

#include <charconv>

namespace Text {

// Splits into halves and joins them as high * base^low + rest: 20 digits become 10 and 10, with
// the upper half scaled by base^10. Fifteen digits fit a 64-bit word up to base 16, where they
// take 60 bits.
Integer from_digits(std::string_view digits, int base) {
  // Halving keeps a number of a million digits from taking minutes.
  constexpr std::size_t digits_in_a_word = 15;
  if (digits.size() > digits_in_a_word) {
    const std::size_t low = digits.size() / 2;
    const std::size_t high = digits.size() - low;
    return from_digits(digits.substr(0, high), base) *
               pow(Integer(base), static_cast<unsigned>(low)) +
           from_digits(digits.substr(high), base);
  }
  // Stays 0 when there are no digits, as from_chars then leaves it untouched.
  std::uint64_t value = 0;
  std::from_chars(digits.begin(), digits.end(), value, base);
  return value;
}

Integer read_commanum(std::string_view text) {
  return read_e<Integer>(replace_all(std::string(text), ",", ""));
}

std::optional<Integer> leading_decimal(std::string_view text) {
  text = trim(text);
  // Only a minus is consumed, so "-12px" gives -12.
  const bool negative = consume(text, "-");
  const std::string_view digits = leading_digits(text);
  if (digits.empty()) return std::nullopt;
  return negative ? -from_digits(digits) : from_digits(digits);
}

void Printer<Integer>::print(std::string& out, const Integer& number, Position position) {
  print_decimal(out, number.str(), position);
}

std::optional<Integer> Reader<Integer>::read(Scanner& in, Position position) {
  const auto numeral = in.numeral();
  // A negative number is refused in argument position.
  if (!numeral || (numeral->negative && position == Position::argument)) return std::nullopt;
  const Integer magnitude = from_digits(numeral->digits, numeral->base);
  return numeral->negative ? -magnitude : magnitude;
}

}  // namespace Text
