// Game pages as they are asked for and as they come back.
#pragma once

#include <string>

#include "Qor/Util/Header.h"
#include "Text/Form.h"
#include "Text/Uri.h"

namespace Qor::Util {

struct PageRequest {
  /// A relative one is resolved against the game server's base URI.
  Text::Uri uri;
  /// Present means POST.
  Text::FormFields fields = std::nullopt;
};

struct Page {
  std::string text;
  /// Where the fetch ended, after any redirects.
  Text::Uri uri;
};

struct PageResult : Page {
  Headers headers = {};
};

/// What a page pipeline may yield in place of a page: a text to show as it is.
struct PageFailure : Page {};

struct ZoneUrl {
  std::string zone;
  std::string url;

  static constexpr std::string_view constructor = "ZoneUrl";
  static constexpr auto field_names = Text::no_field_names;
  auto fields() const { return std::tie(zone, url); }
  bool operator==(const ZoneUrl&) const = default;
};

}  // namespace Qor::Util
