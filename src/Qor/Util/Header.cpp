#include "Qor/Util/Header.h"

#include <fmt/core.h>

#include <algorithm>

#include "Text/Strings.h"

namespace Qor::Util {
namespace {

/// The standard names among those that the proxy sends or passes on.
constexpr std::string_view standard_names[] = {"Cache-Control", "Connection", "Content-Length",
                                               "Content-Type",  "Cookie",     "Host",
                                               "Location",      "Set-Cookie", "User-Agent"};

auto is_named(std::string_view name) {
  return [name](std::string_view other) { return Text::equal_ignoring_case(name, other); };
}

}  // namespace

std::optional<std::string_view> find_header(const Headers& headers, std::string_view name) {
  const auto found = std::ranges::find_if(headers, is_named(name), &Header::name);
  if (found == headers.end()) return std::nullopt;
  return found->value;
}

Headers headers_named(Headers headers, std::initializer_list<std::string_view> names) {
  std::erase_if(headers, [&](const Header& header) {
    return std::ranges::none_of(names, is_named(header.name));
  });
  return headers;
}

std::string header_line(const Header& header) {
  const auto* const standard = std::ranges::find_if(standard_names, is_named(header.name));
  const std::string_view name = standard == std::end(standard_names) ? header.name : *standard;
  return fmt::format("{}: {}\r\n", name, header.value);
}

}  // namespace Qor::Util
