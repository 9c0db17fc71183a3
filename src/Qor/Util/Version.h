#pragma once

#include <string_view>

namespace Qor::Util {

inline constexpr std::string_view version_string = "varnholt/2.11.1-invasion";
inline constexpr std::string_view version_number =
    version_string.substr(version_string.find('/') + 1);

}  // namespace Qor::Util
