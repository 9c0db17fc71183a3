// Hides secrets in text that is about to be shown or logged.
// What goes to the game or to a script is never masked.
#pragma once

#include <string>
#include <string_view>

#include "Text/Form.h"

namespace Text {

inline constexpr std::string_view mask = "***";

/// Masks the values named "password", "response", "pwd" and "PHPSESSID" wherever `text` holds a
/// query, printed fields or members of a JSON object, also when those have been printed again as
/// part of another text.
std::string mask_secret_fields(std::string text);

/// The same before printing, for what must still read afterwards.
FormFields mask_secret_fields(FormFields fields);

/// Masks every occurrence of `secret`, unless it is so short that ordinary text would be hit.
std::string mask_occurrences(std::string text, std::string_view secret);

/// Masks what follows the first "=".
std::string mask_cookie(std::string_view cookie);

}  // namespace Text
