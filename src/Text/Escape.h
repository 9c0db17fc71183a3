// Making text from outside safe for the place that it is put into.
#pragma once

#include <string>
#include <string_view>

namespace Text {

/// For element content and for attribute values in double quotes.
std::string escape_html(std::string_view text);

/// For one part of a file name, so that the file stays inside its directory. Only a name that
/// holds a "/" or a NUL, or that is "..", changes; mapping it again changes nothing.
std::string file_name_part(std::string_view name);

}  // namespace Text
