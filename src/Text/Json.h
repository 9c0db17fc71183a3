// JSON that keeps what it read: the order of members, repeated names, every digit of a number,
// and bytes that are not UTF-8. A \u escape is read as UTF-8; one for half a surrogate pair, as a
// cut emoji leaves it, is read as three bytes and written as that escape again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Text/Integer.h"

namespace Text {

struct Json {
  struct Number {
    std::string literal;

    double to_double() const;
    /// The nearest whole number; a half goes to the even neighbour.
    Integer rounded() const;
  };
  struct Member;
  using Array = std::vector<Json>;
  using Object = std::vector<Member>;

  std::variant<std::nullptr_t, bool, Number, std::string, Array, Object> value;

  /// The value if it is a `Kind`, else null.
  template <typename Kind>
  const Kind* as() const {
    return std::get_if<Kind>(&value);
  }

  /// The first member of that name. Null when there is none, or when this is no object.
  const Json* member(std::string_view name) const;

  /// That member if it is a string, else null.
  const std::string* text_member(std::string_view name) const;
};

struct Json::Member {
  std::string name;
  Json json;
};

/// Absent for a text that is not JSON, nests deeper than any real one does, or holds a number
/// beyond the range of a double.
std::optional<Json> parse_json(std::string_view text);

/// Absent, too, for JSON that is not an object.
std::optional<Json> parse_json_object(std::string_view text);

/// Without white space between the tokens.
std::string json_text(const Json& json);

}  // namespace Text
