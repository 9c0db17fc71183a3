/*
 * Encodes and decodes lists of named values. Encoding escapes names and values before joining them
 * with "=" and "&", and decoding splits at those signs before it unescapes, so the same signs
 * inside a value survive the round trip.
 */
#include "Text/Form.h"

#include <fmt/core.h>

#include "Text/Strings.h"

namespace Text {
namespace {

// Plus signs are replaced before the escapes are decoded, so that "%2B" yields a real plus and not
// a blank.
std::string decode_form_text(std::string_view text) {
  return percent_decode(replace_all(std::string(text), "+", " "));
}

}  // namespace

std::optional<std::string_view> find_field(const Fields& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return std::nullopt;
}

// An absent list counts as an empty one.
Fields joined(FormFields first, const FormFields& second) {
  Fields all = std::move(first).value_or(Fields());
  if (second) all.insert(all.end(), second->begin(), second->end());
  return all;
}

std::string percent_encode(std::string_view text, const Encoding& encoding) {
  std::string encoded;
  for (const char c : text) {
    if (is_alphanumeric(c) || encoding.kept.find(c) != std::string_view::npos) {
      encoded += c;
    } else if (c == ' ' && encoding.blank_as_plus) {
      encoded += '+';
    } else {
      // Works byte by byte, so a character of two UTF-8 bytes becomes two escapes. The cast keeps
      // bytes above 127 from being formatted as negative numbers.
      encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

std::string percent_decode(std::string_view text) {
  std::string decoded;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // At a final "%", at + 1 equals the size, which substr allows; it gives no digits and the sign
    // stays.
    if (text[at] == '%' && leading_digits(text.substr(at + 1, 2), 16).size() == 2) {
      decoded +=
          static_cast<char>(*digit_value(text[at + 1], 16) * 16 + *digit_value(text[at + 2], 16));
      // Skips both digits. Decoded text is not read again: "%2541" becomes "%41", not "A".
      at += 2;
    } else {
      decoded += text[at];
    }
  }
  return decoded;
}

std::string encode_form(const Fields& fields, const Encoding& encoding) {
  std::vector<std::string> pairs;
  for (const auto& [name, value] : fields) {
    pairs.push_back(percent_encode(name, encoding) + "=" + percent_encode(value, encoding));
  }
  return join(pairs, "&");
}

Fields decode_form(std::string_view text) {
  Fields fields;
  if (text.empty()) return fields;
  for (const std::string_view piece : split(text, '&')) {
    const auto [name, value] = cut(piece, '=');
    fields.emplace_back(decode_form_text(name), decode_form_text(value));
  }
  return fields;
}

FormFields decodeUriQuery(const Uri& uri) {
  // The query's first character is dropped below, so a query of just that character gives a
  // present but empty list.
  if (uri.query().empty()) return std::nullopt;
  return decode_form(uri.query().substr(1));
}

std::string with_query(std::string_view path, const Fields& fields) {
  return fmt::format("{}?{}", path, encode_form(fields, query_encoding));
}

}  // namespace Text
