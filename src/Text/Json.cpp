#include "Text/Json.h"

#include <fmt/core.h>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Text {
namespace {

using detail::JsonKind;
using rapidjson::SizeType;

// Writing a value, and handing it to a script, recurse.
constexpr std::size_t deepest_nesting = 256;

// The first byte of a value holds its kind in the three low bits. The others hold its size, up to
// 28, or tell that it follows in 1, 4 or 8 bytes, least significant first.
constexpr unsigned kind_bits = 3;
constexpr std::size_t largest_inline_size = 28;
constexpr std::size_t size_widths[] = {1, 4, 8};
constexpr std::size_t widest_head = 1 + 8;
// Only so small a content is moved to close the gap that a head leaves that was wider than needed.
constexpr std::size_t largest_moved_content = 0xFF;

struct Head {
  unsigned code;
  std::size_t width;
};

Head head_for(std::size_t size) {
  if (size <= largest_inline_size) return {static_cast<unsigned>(size), 0};
  unsigned code = largest_inline_size + 1;
  for (const std::size_t width : size_widths) {
    if (width == 8 || size >> (8 * width) == 0) return {code, width};
    ++code;
  }
  return {code, 8};
}

/// Returns where the content begins.
char* write_head(char* at, JsonKind kind, Head head, std::size_t size) {
  *at++ = static_cast<char>(head.code << kind_bits | static_cast<unsigned>(kind));
  for (std::size_t byte = 0; byte < head.width; ++byte) {
    *at++ = static_cast<char>(size >> (8 * byte));
  }
  return at;
}

std::string_view entry_bytes(const char* at) {
  return {at, static_cast<std::size_t>(detail::json_entry_end(at) - at)};
}

/// A block while it is written. It grows in place where the allocator can, which remaps a large
/// block rather than copying it and never touches the pages of its room to spare.
class BlockWriter {
 public:
  bool empty() const { return size_ == 0; }

  void scalar(JsonKind kind, std::string_view content) {
    const Head head = head_for(content.size());
    char* const at = write_head(room(1 + head.width + content.size()), kind, head, content.size());
    if (!content.empty()) std::memcpy(at, content.data(), content.size());
  }

  void raw(std::string_view bytes) { std::memcpy(room(bytes.size()), bytes.data(), bytes.size()); }

  /// Its size is known when it is closed.
  void open(JsonKind kind) {
    open_.push_back(size_);
    write_head(room(widest_head), kind, head_for(SIZE_MAX), 0);
  }

  void close() {
    const std::size_t start = open_.back();
    open_.pop_back();
    char* const at = bytes_.get() + start;
    const JsonKind kind = detail::read_json_entry(at).kind;
    const std::size_t size = size_ - start - widest_head;
    if (size > largest_moved_content) {
      write_head(at, kind, head_for(SIZE_MAX), size);
      return;
    }
    char* const content = write_head(at, kind, head_for(size), size);
    std::memmove(content, at + widest_head, size);
    size_ = static_cast<std::size_t>(content - bytes_.get()) + size;
  }

  /// Not for an empty block.
  Json finish() && {
    resize(size_);
    return detail::json_of_block(std::shared_ptr<const char>(bytes_.release(), Free()));
  }

 private:
  struct Free {
    void operator()(const char* bytes) const { std::free(const_cast<char*>(bytes)); }
  };

  /// Where that many bytes may be written, at the end.
  char* room(std::size_t bytes) {
    if (size_ + bytes > capacity_) {
      constexpr std::size_t first_capacity = 256;
      const std::size_t capacity = std::max({2 * capacity_, size_ + bytes, first_capacity});
      if (!resize(capacity)) throw std::bad_alloc();
      capacity_ = capacity;
    }
    char* const at = bytes_.get() + size_;
    size_ += bytes;
    return at;
  }

  /// False, with the block as it was, where the allocator has no room.
  bool resize(std::size_t capacity) {
    void* const moved = std::realloc(bytes_.get(), capacity);
    if (!moved) return false;
    static_cast<void>(bytes_.release());
    bytes_.reset(static_cast<char*>(moved));
    return true;
  }

  std::unique_ptr<char, Free> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  /// Where each array or object that is not yet closed begins.
  std::vector<std::size_t> open_;
};

/// Follows the reader's events and keeps those of the value that is wanted in a block: all of the
/// text, nothing, or its first top-level member of a given name.
class Reading : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Reading> {
 public:
  enum class Wanted { all, nothing, member };

  explicit Reading(Wanted wanted, std::string_view member = {})
      : member_(wanted == Wanted::member ? std::optional(member) : std::nullopt),
        pending_(wanted == Wanted::all) {}

  bool Null() { return scalar(JsonKind::null, {}); }
  bool Bool(bool value) { return scalar(value ? JsonKind::yes : JsonKind::no, {}); }
  bool RawNumber(const char* text, SizeType size, bool) {
    return scalar(JsonKind::number, {text, size});
  }
  bool String(const char* text, SizeType size, bool) {
    return scalar(JsonKind::text, {text, size});
  }
  bool Key(const char* text, SizeType size, bool) {
    const std::string_view name(text, size);
    if (recording_) {
      block_.scalar(JsonKind::text, name);
    } else if (depth_ == 1 && member_ == name) {
      member_.reset();
      pending_ = true;
    }
    return true;
  }
  bool StartArray() { return open(JsonKind::array); }
  bool StartObject() { return open(JsonKind::object); }
  bool EndArray(SizeType) { return close(); }
  bool EndObject(SizeType) { return close(); }

  bool too_deep() const { return depth_ > deepest_nesting; }
  JsonKind root() const { return root_; }
  bool kept() const { return !block_.empty(); }
  Json finish() && { return std::move(block_).finish(); }

 private:
  bool scalar(JsonKind kind, std::string_view content) {
    if (depth_ == 0) root_ = kind;
    if (recording_ || std::exchange(pending_, false)) block_.scalar(kind, content);
    return true;
  }

  bool open(JsonKind kind) {
    if (depth_ == 0) root_ = kind;
    if (std::exchange(pending_, false)) {
      recording_ = true;
      recorded_depth_ = depth_;
    }
    if (recording_) block_.open(kind);
    return ++depth_ <= deepest_nesting;
  }

  bool close() {
    --depth_;
    if (recording_) {
      block_.close();
      recording_ = depth_ != recorded_depth_;
    }
    return true;
  }

  std::optional<std::string_view> member_;
  /// The next value is the one that is wanted.
  bool pending_;
  bool recording_ = false;
  std::size_t recorded_depth_ = 0;
  std::size_t depth_ = 0;
  JsonKind root_ = JsonKind::null;
  BlockWriter block_;
};

constexpr int high_surrogates = 0xD800;
constexpr int low_surrogates = 0xDC00;
constexpr std::size_t escape_size = 6;

bool is_among(int surrogates, int code) { return (code & ~0x3FF) == surrogates; }

/// The code of the \u escape that `text` begins with, else 0.
int escaped_code(std::string_view text) {
  int code = 0;
  if (consume(text, "\\u") && leading_digits(text.substr(0, 4), 16).size() == 4) {
    std::from_chars(text.data(), text.data() + 4, code, 16);
  }
  return code;
}

/// The text as RapidJSON takes it. The reader refuses a high surrogate that has no partner, but
/// passes its bytes, so its escape is read as those. Positions are those in the text.
class MendingStream {
 public:
  using Ch = char;

  explicit MendingStream(std::string_view text)
      : begin_(text.data()), end_(text.data() + text.size()), at_(begin_) {
    settle();
  }

  Ch Peek() const { return at_ != stop_ ? *at_ : '\0'; }

  Ch Take() {
    if (at_ == stop_) return '\0';
    const Ch taken = *at_++;
    if (at_ == stop_) settle();
    return taken;
  }

  std::size_t Tell() const {
    return static_cast<std::size_t>((mending_ ? resume_ - escape_size : at_) - begin_);
  }

  // Only for reading in place, which this stream is not for.
  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  std::size_t PutEnd(Ch*) { return 0; }

 private:
  /// Finds how far the bytes from here on are read as they are: up to where an escape may need
  /// mending, where the mended bytes end, or where the text does.
  void settle() {
    if (std::exchange(mending_, false)) at_ = resume_;
    if (at_ == end_ || *at_ != '\\') {
      stop_ = escape_after(at_);
      return;
    }
    const std::string_view rest(at_, static_cast<std::size_t>(end_ - at_));
    const int code = escaped_code(rest);
    if (!is_among(high_surrogates, code) ||
        is_among(low_surrogates, escaped_code(rest.substr(escape_size)))) {
      stop_ = escape_after(at_ + std::min(code == 0 ? 2 : escape_size, rest.size()));
      return;
    }
    mended_ = utf8_bytes(code);
    resume_ = at_ + escape_size;
    at_ = mended_.data();
    stop_ = at_ + mended_.size();
    mending_ = true;
  }

  const char* escape_after(const char* at) const {
    if (at == end_) return end_;
    const void* const found = std::memchr(at, '\\', static_cast<std::size_t>(end_ - at));
    return found ? static_cast<const char*>(found) : end_;
  }

  const char* begin_;
  const char* end_;
  const char* at_;
  /// Where the bytes that are read as they are end.
  const char* stop_ = nullptr;
  bool mending_ = false;
  std::string mended_;
  /// Where the text goes on after the mended escape.
  const char* resume_ = nullptr;
};

JsonRefusal malformed(rapidjson::ParseErrorCode code, std::size_t offset) {
  std::string reason = rapidjson::GetParseError_En(code);
  reason.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(reason.front())));
  if (reason.ends_with('.')) reason.pop_back();
  if (code != rapidjson::kParseErrorDocumentEmpty) reason += fmt::format(" at byte {}", offset);
  return {"is not JSON: " + reason};
}

JsonRefusal not_an_object() { return {"is not a JSON object"}; }

/// Absent when the text is JSON that `reading` took in whole.
std::optional<JsonRefusal> read(std::string_view text, Reading& reading) {
  constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
  MendingStream input(text);
  const rapidjson::ParseResult result = rapidjson::Reader().Parse<flags>(input, reading);
  if (reading.too_deep()) {
    return JsonRefusal{fmt::format("nests deeper than {} levels", deepest_nesting)};
  }
  if (result.Code() == rapidjson::kParseErrorNumberTooBig) {
    return JsonRefusal{
        fmt::format("holds a number beyond the range of a double at byte {}", result.Offset())};
  }
  if (result.IsError()) return malformed(result.Code(), result.Offset());
  // The reader takes a NUL for the end of the text.
  if (input.Tell() != text.size()) {
    return malformed(rapidjson::kParseErrorDocumentRootNotSingular, input.Tell());
  }
  return std::nullopt;
}

struct TreeWriter {
  rapidjson::Writer<rapidjson::StringBuffer>& out;

  void operator()(std::nullptr_t) { out.Null(); }
  void operator()(bool value) { out.Bool(value); }
  void operator()(const JsonValue::Number& number) {
    out.RawValue(number.literal.data(), number.literal.size(), rapidjson::kNumberType);
  }
  void operator()(std::string_view text) {
    out.String(text.data(), static_cast<SizeType>(text.size()));
  }
  void operator()(const JsonValue::Array& array) {
    out.StartArray();
    for (const JsonValue element : array) element.visit(*this);
    out.EndArray();
  }
  void operator()(const JsonValue::Object& object) {
    out.StartObject();
    for (const auto& [name, member] : object) {
      (*this)(name);
      member.visit(*this);
    }
    out.EndObject();
  }
};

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

detail::JsonEntry detail::read_json_entry(const char* at) {
  const auto head = static_cast<unsigned char>(*at++);
  const unsigned code = head >> kind_bits;
  std::size_t size = code;
  if (code > largest_inline_size) {
    const std::size_t width = size_widths[code - largest_inline_size - 1];
    size = 0;
    for (std::size_t byte = 0; byte < width; ++byte) {
      size |= std::size_t{static_cast<unsigned char>(at[byte])} << (8 * byte);
    }
    at += width;
  }
  return {static_cast<JsonKind>(head & ((1 << kind_bits) - 1)), {at, size}};
}

Json detail::json_of_block(std::shared_ptr<const char> block) { return Json(std::move(block)); }

Json::Json(std::shared_ptr<const char> block) : JsonValue(block.get()), block_(std::move(block)) {}

Json::Json(Json&& moved) noexcept
    : JsonValue(std::exchange(moved.at_, &detail::json_null_entry)),
      block_(std::move(moved.block_)) {}

Json& Json::operator=(Json&& moved) noexcept {
  at_ = std::exchange(moved.at_, &detail::json_null_entry);
  block_ = std::move(moved.block_);
  return *this;
}

Json Json::text(std::string_view text) {
  BlockWriter block;
  block.scalar(JsonKind::text, text);
  return std::move(block).finish();
}

Json Json::object(const std::vector<Member>& members) {
  BlockWriter block;
  block.open(JsonKind::object);
  for (const auto& [name, json] : members) {
    block.scalar(JsonKind::text, name);
    block.raw(entry_bytes(json.at_));
  }
  block.close();
  return std::move(block).finish();
}

double JsonValue::Number::to_double() const {
  double nearest = 0;
  const char* const end = literal.data() + literal.size();
  if (std::from_chars(literal.data(), end, nearest).ec == std::errc()) return nearest;
  const double magnitude = Decimal(literal).is_below_a_tenth() ? 0 : HUGE_VAL;
  return literal.starts_with('-') ? -magnitude : magnitude;
}

Integer JsonValue::Number::rounded() const {
  const Decimal decimal(literal);
  if (decimal.is_below_a_tenth()) return 0;
  // The parser has refused every exponent that makes a number much larger than a double.
  const Integer scale = pow(Integer(10), abs(decimal.exponent).convert_to<unsigned>());
  const Integer digits = from_digits(decimal.digits);
  const Integer magnitude =
      decimal.exponent >= 0 ? digits * scale : divide_to_nearest_even(digits, scale);
  return literal.starts_with('-') ? -magnitude : magnitude;
}

std::optional<JsonValue> JsonValue::member(std::string_view name) const {
  if (const auto object = as<Object>()) {
    for (const auto& [key, json] : *object) {
      if (key == name) return json;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> JsonValue::text_member(std::string_view name) const {
  const auto found = member(name);
  return found ? found->as<std::string_view>() : std::nullopt;
}

JsonOutcome<Json> parse_json(std::string_view text) {
  Reading reading(Reading::Wanted::all);
  if (auto refusal = read(text, reading)) return std::move(*refusal);
  return std::move(reading).finish();
}

JsonOutcome<Json> parse_json_object(std::string_view text) {
  JsonOutcome<Json> json = parse_json(text);
  if (json && !json->as<Json::Object>()) return not_an_object();
  return json;
}

std::optional<JsonRefusal> json_object_refusal(std::string_view text) {
  Reading reading(Reading::Wanted::nothing);
  if (auto refusal = read(text, reading)) return refusal;
  if (reading.root() != JsonKind::object) return not_an_object();
  return std::nullopt;
}

std::optional<Json> parse_json_member(std::string_view text, std::string_view name) {
  Reading reading(Reading::Wanted::member, name);
  if (read(text, reading) || !reading.kept()) return std::nullopt;
  return std::move(reading).finish();
}

std::string json_text(JsonValue json) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> out(text);
  json.visit(TreeWriter{out});
  return escape_surrogates({text.GetString(), text.GetSize()});
}

}  // namespace Text
