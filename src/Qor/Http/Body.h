// The body of a message, for the browser's side and the game's alike.
#pragma once

#include <functional>
#include <string>

#include "Qor/Http/Message.h"
#include "Text/Strings.h"

namespace Qor::Http {

/// Where the two sides differ.
struct BodyRules {
  /// Begins the failure text for an unknown transfer coding.
  std::string_view reader_name;
  /// Begins the failure text for an unreadable Content-Length.
  std::string_view bad_length;
  /// Gives the body when the headers announce neither a coding nor a length.
  std::function<StreamResult<std::string>()> unannounced;
};

/// Reads the body that `headers` announce. A chunked one adds its Content-Length and its trailers
/// to them. A body that ends before it is whole is ErrorClosed.
StreamResult<std::string> read_body(Stream& stream, Headers& headers, const BodyRules& rules);

/// Runs one of the two actions, by the value of a Transfer-Encoding header.
auto ifChunked(auto chunked, auto other, std::string_view coding) -> decltype(chunked()) {
  if (Text::equal_ignoring_case(Text::trim(coding, Text::latin1_space), "chunked")) {
    return chunked();
  }
  return other();
}

}  // namespace Qor::Http
