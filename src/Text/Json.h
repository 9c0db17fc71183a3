// JSON that keeps what it read: the order of members, repeated names, every digit of a number,
// and bytes that are not UTF-8. A \u escape is read as UTF-8; one for half a surrogate pair, as a
// cut emoji leaves it, is read as three bytes and written as that escape again.
//
// A Json keeps all of its values in one block, in the order of the text and about as large as the
// text: each value is a byte or a few for its kind and size, then its bytes. The values inside it
// are JsonValues, which are valid while that Json lives.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Platform/Outcome.h"
#include "Text/Integer.h"

namespace Text {

class Json;

namespace detail {

enum class JsonKind : unsigned char { null, no, yes, number, text, array, object };

/// A value in a block. For an array or an object, `content` holds its values, one after another;
/// the value that follows begins at the end of `content`.
struct JsonEntry {
  JsonKind kind;
  std::string_view content;
};

JsonEntry read_json_entry(const char* at);

inline const char* json_entry_end(const char* at) {
  const std::string_view content = read_json_entry(at).content;
  return content.data() + content.size();
}

/// A block of a single null, for values that have none of their own.
inline constexpr char json_null_entry = 0;

Json json_of_block(std::shared_ptr<const char> block);

}  // namespace detail

class JsonValue {
 public:
  struct Number {
    std::string_view literal;

    double to_double() const;
    /// The nearest whole number; a half goes to the even neighbour.
    Integer rounded() const;
  };
  struct Member;
  template <typename Element>
  class Sequence;
  using Array = Sequence<JsonValue>;
  using Object = Sequence<Member>;

  /// JSON's null.
  JsonValue() = default;

  /// Calls `visitor` with the value as a std::nullptr_t, bool, Number, std::string_view, Array or
  /// Object.
  decltype(auto) visit(auto&& visitor) const;

  /// The value if it is a `Kind`, one of those.
  template <typename Kind>
  std::optional<Kind> as() const;

  /// The first member of that name. Absent when there is none, or when this is no object.
  std::optional<JsonValue> member(std::string_view name) const;

  /// That member if it is a string.
  std::optional<std::string_view> text_member(std::string_view name) const;

 private:
  friend class Json;

  explicit JsonValue(const char* at) : at_(at) {}

  const char* at_ = &detail::json_null_entry;
};

struct JsonValue::Member {
  std::string_view name;
  JsonValue json;
};

/// The values of an array, or the members of an object, in the order of the text.
template <typename Element>
class JsonValue::Sequence {
 public:
  class iterator {
   public:
    using value_type = Element;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    Element operator*() const { return element(at_); }
    iterator& operator++() {
      at_ = after(at_);
      return *this;
    }
    iterator operator++(int) {
      const iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator&) const = default;

   private:
    friend class Sequence;
    explicit iterator(const char* at) : at_(at) {}

    const char* at_ = nullptr;
  };

  iterator begin() const { return iterator(content_.data()); }
  iterator end() const { return iterator(content_.data() + content_.size()); }

 private:
  friend class JsonValue;
  explicit Sequence(std::string_view content) : content_(content) {}

  static Element element(const char* at) {
    if constexpr (std::is_same_v<Element, Member>) {
      const std::string_view name = detail::read_json_entry(at).content;
      return {name, JsonValue(name.data() + name.size())};
    } else {
      return JsonValue(at);
    }
  }

  static const char* after(const char* at) {
    if constexpr (std::is_same_v<Element, Member>) at = detail::json_entry_end(at);
    return detail::json_entry_end(at);
  }

  std::string_view content_;
};

decltype(auto) JsonValue::visit(auto&& visitor) const {
  using detail::JsonKind;
  const auto [kind, content] = detail::read_json_entry(at_);
  switch (kind) {
    case JsonKind::null:
      return visitor(nullptr);
    case JsonKind::no:
      return visitor(false);
    case JsonKind::yes:
      return visitor(true);
    case JsonKind::number:
      return visitor(Number{content});
    case JsonKind::text:
      return visitor(content);
    case JsonKind::array:
      return visitor(Array(content));
    default:
      return visitor(Object(content));
  }
}

template <typename Kind>
std::optional<Kind> JsonValue::as() const {
  return visit([](auto value) -> std::optional<Kind> {
    if constexpr (std::is_same_v<decltype(value), Kind>) {
      return value;
    } else {
      return std::nullopt;
    }
  });
}

/// A value with all that it holds. Copies share the block, which never changes.
class Json : public JsonValue {
 public:
  /// JSON's null.
  Json() = default;
  Json(const Json&) = default;
  Json& operator=(const Json&) = default;
  /// What is moved from is null.
  Json(Json&& moved) noexcept;
  Json& operator=(Json&& moved) noexcept;
  ~Json() = default;

  static Json text(std::string_view text);
  static Json object(const std::vector<Member>& members);

 private:
  friend Json detail::json_of_block(std::shared_ptr<const char> block);
  explicit Json(std::shared_ptr<const char> block);

  std::shared_ptr<const char> block_;
};

/// Why a text was not read.
struct JsonRefusal {
  /// What is wrong, to follow a name of the text: "is not JSON: invalid value at byte 0".
  std::string description;
};

template <typename Value>
using JsonOutcome = Platform::Outcome<Value, JsonRefusal>;

/// Refused for a text that is not JSON, nests deeper than any real one does, or holds a number
/// beyond the range of a double.
JsonOutcome<Json> parse_json(std::string_view text);

/// Refused, too, for JSON that is not an object.
JsonOutcome<Json> parse_json_object(std::string_view text);

/// Why parse_json_object refuses the text, found without keeping any value; absent when it
/// would not.
std::optional<JsonRefusal> json_object_refusal(std::string_view text);

/// The first top-level member of that name, kept alone while the rest of the text is only
/// checked. Absent when parse_json refuses the text, and when it has no such member.
std::optional<Json> parse_json_member(std::string_view text, std::string_view name);

/// Without white space between the tokens.
std::string json_text(JsonValue json);

}  // namespace Text
