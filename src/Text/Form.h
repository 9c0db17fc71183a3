// Lists of named values, and their form encoding (application/x-www-form-urlencoded).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Text/Uri.h"

namespace Text {

/// In order; a name may repeat.
using Fields = std::vector<std::pair<std::string, std::string>>;

/// The body of a request: present means POST.
using FormFields = std::optional<Fields>;

/// The value of the first field of that name, as a view into `fields`.
std::optional<std::string_view> find_field(const Fields& fields, std::string_view name);

/// The fields of `first`, then those of `second`.
Fields joined(FormFields first, const FormFields& second);

/// ASCII letters and digits always stay as they are; what is not kept becomes %XX.
struct Encoding {
  std::string_view kept;
  bool blank_as_plus;
};
inline constexpr Encoding body_encoding{"-_.~:/?@!$'()*,;#[]", true};
inline constexpr Encoding query_encoding{"-_.~:/?@!$'()*,;", true};
inline constexpr Encoding strict_encoding{"-_.~", false};

std::string percent_encode(std::string_view text, const Encoding& encoding);

/// A "%" without two hexadecimal digits stays, and so does "+".
std::string percent_decode(std::string_view text);

std::string encode_form(const Fields& fields, const Encoding& encoding);

Fields decode_form(std::string_view text);

/// Absent when the URI has no query.
FormFields decodeUriQuery(const Uri& uri);

/// `path`, a "?" and the fields.
std::string with_query(std::string_view path, const Fields& fields);

}  // namespace Text
