#include "Text/Mask.h"

#include <algorithm>
#include <optional>

#include "Text/Strings.h"

namespace Text {
namespace {

constexpr std::size_t shortest_secret = 8;

struct Span {
  std::size_t from;
  std::size_t to;
};

bool is_secret_name(std::string_view name) {
  return name == "password" || name == "response" || name == "pwd" || name == "PHPSESSID";
}

/// Takes the letters, digits and percent signs from the front of `text`.
std::string_view take_name(std::string_view& text) {
  const auto end =
      std::ranges::find_if(text, [](char c) { return !is_alphanumeric(c) && c != '%'; });
  const std::string_view name(text.begin(), end);
  text.remove_prefix(name.size());
  return name;
}

/// `rest` follows a "?" or "&". Returns the value if it goes on like `pwd=value`.
std::optional<std::string_view> secret_in_query(std::string_view rest) {
  const std::string_view name = take_name(rest);
  if (!consume(rest, "=") || !is_secret_name(percent_decode(name))) return std::nullopt;
  const std::string_view value = rest.substr(0, rest.find_first_of("&# \t\r\n\"<>"));
  if (rest.substr(value.size()).starts_with('&')) return value;
  // Punctuation of the sentence around the URI stays.
  return value.substr(0, value.find_last_not_of(",)]\\") + 1);
}

std::string_view after_blanks(std::string_view text) {
  return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
}

/// `rest` follows a "(" and `separator` is ",", or it follows a "{" or "," of JSON and
/// `separator` is ":". Returns the value if it goes on like `"pwd","value"` or `"pwd":"value"`.
std::optional<std::string_view> secret_in_quotes(std::string_view rest, char separator) {
  // Each further printing doubles the length of a quote: " then \" then \\\".
  constexpr std::size_t longest_quote = 16;
  rest = after_blanks(rest);
  const std::size_t backslashes = rest.substr(0, longest_quote).find_first_not_of('\\');
  if (backslashes == std::string_view::npos || rest[backslashes] != '"') return std::nullopt;
  const std::string_view quote = rest.substr(0, backslashes + 1);
  rest.remove_prefix(quote.size());
  if (!is_secret_name(take_name(rest)) || !consume(rest, quote)) return std::nullopt;
  rest = after_blanks(rest);
  if (!consume(rest, std::string_view(&separator, 1))) return std::nullopt;
  rest = after_blanks(rest);
  if (!consume(rest, quote)) return std::nullopt;

  const std::string backslash(quote.size(), '\\');
  const std::string_view value = rest;
  while (!rest.empty() && !rest.starts_with(quote)) {
    const bool escape = consume(rest, backslash);
    if (!escape) rest.remove_prefix(1);
    if (escape && !consume(rest, quote)) consume(rest, backslash);
  }
  return value.substr(0, value.size() - rest.size());
}

std::optional<Span> next_secret(std::string_view text, std::size_t from) {
  constexpr std::string_view openers = "({,?&;";
  for (std::size_t at = text.find_first_of(openers, from); at != std::string_view::npos;
       at = text.find_first_of(openers, at + 1)) {
    const char c = text[at];
    std::optional<std::string_view> value;
    if (c == '(') value = secret_in_quotes(text.substr(at + 1), ',');
    // The status API names the session's hash.
    if (c == '{' || c == ',') value = secret_in_quotes(text.substr(at + 1), ':');
    // The ";" is the end of "&amp;".
    if (c == '?' || c == '&' || c == ';') value = secret_in_query(text.substr(at + 1));
    if (!value) continue;
    const std::size_t start = value->data() - text.data();
    return Span{start, start + value->size()};
  }
  return std::nullopt;
}

}  // namespace

std::string mask_secret_fields(std::string text) {
  std::string masked;
  std::size_t copied = 0;
  while (const auto secret = next_secret(text, copied)) {
    masked.append(text, copied, secret->from - copied).append(mask);
    copied = secret->to;
  }
  if (copied == 0) return text;
  masked.append(text, copied);
  return masked;
}

FormFields mask_secret_fields(FormFields fields) {
  if (!fields) return fields;
  for (auto& [name, value] : *fields) {
    value = is_secret_name(name) ? std::string(mask) : mask_secret_fields(value);
  }
  return fields;
}

std::string mask_occurrences(std::string text, std::string_view secret) {
  if (secret.size() < shortest_secret) return text;
  return replace_all(std::move(text), secret, mask);
}

std::string mask_cookie(std::string_view cookie) {
  // Without an "=", all of it is the value.
  return std::string(cookie.substr(0, cookie.find('=') + 1)).append(mask);
}

}  // namespace Text
