// HTTP messages and their text on the wire.
#pragma once

#include <optional>
#include <string>

#include "Platform/Stream.h"
#include "Qor/Util/Page.h"
#include "Qor/Util/Session.h"

namespace Qor::Http {

using Platform::ConnectionFailure;
using Platform::Stream;
using Platform::StreamResult;
using Util::Headers;

struct Request {
  Text::Uri uri;
  /// The word as it was written, a standard one or not.
  std::string method;
  Headers headers;
  std::string body = {};
};

struct Response {
  int status;
  std::string reason;
  Headers headers;
  std::string body = {};
};

/// What a request to the game is sent with.
struct RequestContext {
  std::optional<std::string> cookie;
  std::string user_agent;
  Text::Uri server_uri;
  /// Only a batch needs it.
  Util::ConnectionGetter get_connection = {};

  /// Cookie, if there is one, then User-Agent.
  Headers headers() const;
};

/// A GET, or with `fields` a form POST. The Host header goes before `headers`, those that describe
/// the form after them.
Request make_request(Text::Uri absolute_uri, const Text::FormFields& fields, Headers headers);

/// Head and body.
std::string request_text(const Request& request);

std::string head_text(const Response& response);

ConnectionFailure parse_failure(std::string_view where, std::string_view what);

/// Prints "<operation>: <failed result><circumstances>" and throws the matching UserFailure.
[[noreturn]] void fail_exchange(std::string_view operation, const ConnectionFailure& failure,
                                std::string_view circumstances = "");

}  // namespace Qor::Http

template <>
struct Text::Printer<Platform::ConnectionFailure> {
  static void print(std::string& out, const Platform::ConnectionFailure& failure,
                    Position position);
};
