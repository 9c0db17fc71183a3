// JSON: what is read can be written and read again, every number has its values, and the readers
// that keep less than all agree with the one that keeps all.

#include "Text/Json.h"

#include "fuzz/Fuzz.h"

namespace {

void require_agreement(std::string_view input, const Text::JsonOutcome<Text::Json>& json) {
  const auto refusal = Text::json_object_refusal(input);
  const auto object = json ? json->as<Text::Json::Object>() : std::nullopt;
  require(object.has_value() != refusal.has_value());
  if (!json) require(refusal->description == json.failure().description);
  if (!object) return require(!Text::parse_json_member(input, ""));
  for (const auto& [name, member] : *object) {
    const auto alone = Text::parse_json_member(input, name);
    require(alone && json_text(*alone) == json_text(*json->member(name)));
  }
}

}  // namespace

void fuzz(std::string_view input) {
  const auto json = Text::parse_json(input);
  require_agreement(input, json);
  if (!json) return;
  // Twice, since two halves of a surrogate pair that came as bytes join up on the first way round.
  const std::string written = json_text(*Text::parse_json(json_text(*json)));
  require(json_text(*Text::parse_json(written)) == written);

  if (const auto number = json->as<Text::Json::Number>()) {
    const double value = number->to_double();
    const Text::Integer rounded = number->rounded();
    require(std::abs(value) > 1e15 || std::abs(rounded.convert_to<double>() - value) <= 0.5);
  }
}
