// Hands any record (Text/Notation.h) to scripts as names and texts.
#pragma once

#include <string>
#include <tuple>

#include "Text/Form.h"
#include "Text/Print.h"

namespace HardcodedGameStuff {

/// The printed value; but a record is spelled "(Point 3 True)", without its field names.
template <typename T>
std::string data_value_text(const T& value) {
  if constexpr (Text::Record<T>) {
    std::string text = "(" + std::string(T::constructor);
    std::apply([&](const auto&... field) { ((text += " " + data_value_text(field)), ...); },
               value.fields());
    return text + ")";
  } else {
    return Text::print(value);
  }
}

/// Empty for a record without field names.
template <Text::Record T>
Text::Fields record_to_pairs(const T& record) {
  Text::Fields pairs;
  const auto add = [&](const auto& field) {
    if (pairs.size() == T::field_names.size()) return;
    pairs.emplace_back(T::field_names[pairs.size()], data_value_text(field));
  };
  std::apply([&](const auto&... field) { (add(field), ...); }, record.fields());
  return pairs;
}

}  // namespace HardcodedGameStuff
