// The console, and the masking that every console line and diagnostic line passes through.
#pragma once

#include <string>
#include <string_view>

namespace Logging {

/// Writes `line` to standard output with its secrets masked.
void console_line(std::string line);

/// From now on `secret` is masked wherever it occurs, such as in a page that an error quotes.
/// Only the secrets of the latest sessions are remembered.
void conceal(std::string_view secret);

std::string mask_concealed(std::string text);

/// Masks the concealed secrets and the values of the secret fields (Text/Mask.h).
std::string masked(std::string line);

}  // namespace Logging
