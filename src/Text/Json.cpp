#include "Text/Json.h"

#include <fmt/core.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>

namespace Text {
namespace {

using rapidjson::SizeType;

// Copying, writing and destroying a tree all recurse.
constexpr std::size_t deepest_nesting = 256;

/// Builds the tree from RapidJSON's events.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
 public:
  bool Null() { return add({nullptr}); }
  bool Bool(bool value) { return add({value}); }
  bool RawNumber(const char* text, SizeType size, bool) {
    return add({Json::Number{{text, size}}});
  }
  bool String(const char* text, SizeType size, bool) { return add({std::string(text, size)}); }
  bool Key(const char* text, SizeType size, bool) {
    std::get<Json::Object>(unfinished_.back().value).push_back({{text, size}, {}});
    return true;
  }
  bool StartArray() { return open({Json::Array()}); }
  bool StartObject() { return open({Json::Object()}); }
  bool EndArray(SizeType) { return close(); }
  bool EndObject(SizeType) { return close(); }

  Json take_root() { return std::move(root_); }

 private:
  bool open(Json container) {
    unfinished_.push_back(std::move(container));
    return unfinished_.size() <= deepest_nesting;
  }

  bool close() {
    Json finished = std::move(unfinished_.back());
    unfinished_.pop_back();
    return add(std::move(finished));
  }

  bool add(Json json) {
    if (unfinished_.empty()) {
      root_ = std::move(json);
    } else if (auto* array = std::get_if<Json::Array>(&unfinished_.back().value)) {
      array->push_back(std::move(json));
    } else {
      std::get<Json::Object>(unfinished_.back().value).back().json = std::move(json);
    }
    return true;
  }

  std::vector<Json> unfinished_;
  Json root_;
};

struct TreeWriter {
  rapidjson::Writer<rapidjson::StringBuffer> out;

  void operator()(std::nullptr_t) { out.Null(); }
  void operator()(bool value) { out.Bool(value); }
  void operator()(const Json::Number& number) {
    out.RawValue(number.literal.data(), number.literal.size(), rapidjson::kNumberType);
  }
  void operator()(const std::string& text) {
    out.String(text.data(), static_cast<SizeType>(text.size()));
  }
  void operator()(const Json::Array& array) {
    out.StartArray();
    for (const Json& element : array) std::visit(*this, element.value);
    out.EndArray();
  }
  void operator()(const Json::Object& object) {
    out.StartObject();
    for (const auto& [name, member] : object) {
      (*this)(name);
      std::visit(*this, member.value);
    }
    out.EndObject();
  }
};

constexpr int high_surrogates = 0xD800;
constexpr int low_surrogates = 0xDC00;

bool is_among(int surrogates, int code) { return (code & ~0x3FF) == surrogates; }

/// The code of the \u escape that `text` begins with, else 0.
int escaped_code(std::string_view text) {
  int code = 0;
  if (consume(text, "\\u") && leading_digits(text.substr(0, 4), 16).size() == 4) {
    std::from_chars(text.data(), text.data() + 4, code, 16);
  }
  return code;
}

/// RapidJSON refuses a high surrogate that has no partner, but passes its bytes.
std::string unescape_lone_surrogates(std::string_view text) {
  constexpr std::size_t escape_size = 6;
  std::string mended;
  for (std::size_t at; (at = text.find('\\')) != std::string_view::npos;) {
    mended += text.substr(0, at);
    text.remove_prefix(at);
    const int code = escaped_code(text);
    const std::string_view escape = text.substr(0, code == 0 ? 2 : escape_size);
    text.remove_prefix(escape.size());
    const bool lone =
        is_among(high_surrogates, code) && !is_among(low_surrogates, escaped_code(text));
    mended += lone ? utf8_bytes(code) : escape;
  }
  return mended += text;
}

std::string escape_surrogates(std::string text) {
  for (std::size_t at = 0; at + 2 < text.size(); ++at) {
    if (text[at] != '\xED') continue;
    const int code = 0xD000 | (text[at + 1] & 0x3F) << 6 | (text[at + 2] & 0x3F);
    if (code >= high_surrogates && text.compare(at, 3, utf8_bytes(code)) == 0) {
      text.replace(at, 3, fmt::format("\\u{:04x}", code));
    }
  }
  return text;
}

/// A number's magnitude as `digits` times ten to the `exponent`, without leading zeros.
struct Decimal {
  std::string digits;
  Integer exponent;

  explicit Decimal(std::string_view literal) {
    consume(literal, "-");
    const std::size_t e = std::min(literal.find_first_of("eE"), literal.size());
    const auto [whole, fraction] = cut(literal.substr(0, e), '.');
    digits.append(whole).append(fraction).erase(0, digits.find_first_not_of('0'));
    exponent = leading_decimal(trim(literal.substr(e), "eE+")).value_or(0) - fraction.size();
  }

  bool is_below_a_tenth() const { return digits.empty() || exponent + digits.size() < 0; }
};

Integer divide_to_nearest_even(const Integer& dividend, const Integer& divisor) {
  const Integer quotient = dividend / divisor;
  const Integer excess = 2 * (dividend % divisor) - divisor;
  return excess > 0 || (excess == 0 && quotient % 2 != 0) ? quotient + 1 : quotient;
}

}  // namespace

double Json::Number::to_double() const {
  double nearest = 0;
  const char* const end = literal.data() + literal.size();
  if (std::from_chars(literal.data(), end, nearest).ec == std::errc()) return nearest;
  const double magnitude = Decimal(literal).is_below_a_tenth() ? 0 : HUGE_VAL;
  return literal.starts_with('-') ? -magnitude : magnitude;
}

Integer Json::Number::rounded() const {
  const Decimal decimal(literal);
  if (decimal.is_below_a_tenth()) return 0;
  // The parser has refused every exponent that makes a number much larger than a double.
  const Integer scale = pow(Integer(10), abs(decimal.exponent).convert_to<unsigned>());
  const Integer digits = from_digits(decimal.digits);
  const Integer magnitude =
      decimal.exponent >= 0 ? digits * scale : divide_to_nearest_even(digits, scale);
  return literal.starts_with('-') ? -magnitude : magnitude;
}

const Json* Json::member(std::string_view name) const {
  if (const Object* const object = as<Object>()) {
    for (const auto& [key, json] : *object) {
      if (key == name) return &json;
    }
  }
  return nullptr;
}

const std::string* Json::text_member(std::string_view name) const {
  const Json* const found = member(name);
  return found ? found->as<std::string>() : nullptr;
}

std::optional<Json> parse_json(std::string_view text) {
  constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
  const std::string mended = unescape_lone_surrogates(text);
  rapidjson::MemoryStream input(mended.data(), mended.size());
  TreeBuilder tree;
  // The reader takes a NUL for the end of the text.
  if (!rapidjson::Reader().Parse<flags>(input, tree) || input.Tell() != mended.size()) {
    return std::nullopt;
  }
  return tree.take_root();
}

std::optional<Json> parse_json_object(std::string_view text) {
  std::optional<Json> json = parse_json(text);
  if (json && !json->as<Json::Object>()) json.reset();
  return json;
}

std::string json_text(const Json& json) {
  rapidjson::StringBuffer text;
  std::visit(TreeWriter{rapidjson::Writer<rapidjson::StringBuffer>(text)}, json.value);
  return escape_surrogates({text.GetString(), text.GetSize()});
}

}  // namespace Text
