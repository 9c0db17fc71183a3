// JSON: what is read can be written and read again, and every number has its values.

#include "Text/Json.h"

#include "fuzz/Fuzz.h"

void fuzz(std::string_view input) {
  const auto json = Text::parse_json(input);
  if (!json) return;
  // Twice, since two halves of a surrogate pair that came as bytes join up on the first way round.
  const std::string written = json_text(Text::parse_json(json_text(*json)).value());
  require(json_text(Text::parse_json(written).value()) == written);

  if (const auto* const number = json->as<Text::Json::Number>()) {
    const double value = number->to_double();
    const Text::Integer rounded = number->rounded();
    require(std::abs(value) > 1e15 || std::abs(rounded.convert_to<double>() - value) <= 0.5);
  }
}
