#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qor::Util {

struct Header {
  std::string name;
  std::string value;

  bool operator==(const Header&) const = default;
};

/// In the order of the message. Names compare without regard to case.
using Headers = std::vector<Header>;

/// The value of the first header of that name, as a view into `headers`.
std::optional<std::string_view> find_header(const Headers& headers, std::string_view name);

/// Every header that has one of the names.
Headers headers_named(Headers headers, std::initializer_list<std::string_view> names);

/// "name: value" and CR LF. A standard name is written in its usual case.
std::string header_line(const Header& header);

}  // namespace Qor::Util
