#pragma once

#include <string>
#include <string_view>

namespace Text {

/// The MD5 digest as 32 lower-case hexadecimal digits.
std::string md5hex(std::string_view bytes);

}  // namespace Text
