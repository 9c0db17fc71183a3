// Whole numbers of any size, and their text forms.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "Text/Print.h"
#include "Text/Read.h"

namespace Text {

using Integer = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>,
                                              boost::multiprecision::et_off>;

/// `digits` must all be digits of `base`; none at all are 0.
Integer from_digits(std::string_view digits, int base = 10);

/// Reads a figure such as 1,234,567; the commas may stand anywhere. Throws ProgramFailure.
Integer read_commanum(std::string_view text);

/// The decimal number, with or without a minus, that `text` begins with after any white space.
std::optional<Integer> leading_decimal(std::string_view text);

template <>
struct Printer<Integer> {
  static void print(std::string& out, const Integer& number, Position position);
};

template <>
struct Reader<Integer> {
  static constexpr std::string_view name = "integer";
  static std::optional<Integer> read(Scanner& in, Position position);
};

}  // namespace Text
