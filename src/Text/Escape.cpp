/*
 * Escapes text by replacing the few characters that are special where it will stand.
 */
#include "Text/Escape.h"

#include "Text/Strings.h"

namespace Text {

std::string escape_html(std::string_view text) {
  // The ampersand goes first; otherwise "<" would end up as "&amp;lt;".
  std::string escaped = replace_all(std::string(text), "&", "&amp;");
  escaped = replace_all(std::move(escaped), "<", "&lt;");
  escaped = replace_all(std::move(escaped), ">", "&gt;");
  return replace_all(std::move(escaped), "\"", "&quot;");
}

std::string file_name_part(std::string_view name) {
  using namespace std::string_view_literals;
  if (name == "..") return "%2E%2E";
  // The sv suffix keeps the NUL as a one-character pattern.
  return replace_all(replace_all(std::string(name), "/", "%2F"), "\0"sv, "%00");
}

}  // namespace Text
