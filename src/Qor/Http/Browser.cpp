#include "Qor/Http/Browser.h"

#include <algorithm>

#include "Qor/Http/Body.h"

namespace Qor::Http {
namespace {

// Far beyond any form of the game. A field takes some hundred bytes on its way through the proxy,
// so without these one request, which any web page can send, could use up the memory.
constexpr std::size_t longest_request = 4 * 1024 * 1024;
constexpr std::ptrdiff_t most_fields = 10'000;

bool has_too_many_fields(const Request& request) {
  return std::ranges::count(request.uri.query(), '&') + std::ranges::count(request.body, '&') >=
         most_fields;
}

std::optional<Text::Uri> parse_target(std::string_view target) {
  using Text::replace_all;
  return Text::Uri::parse(replace_all(replace_all(std::string(target), "[", "%5B"), "]", "%5D"));
}

}  // namespace

StreamResult<Request> parseRequestHead(const Lines& lines) {
  if (lines.empty() || lines[0].empty()) return ConnectionFailure{ConnectionFailure::ErrorClosed};
  const std::vector<std::string_view> words = Text::words(lines[0]);
  std::optional<Text::Uri> uri = words.size() >= 2 ? parse_target(words[1]) : std::nullopt;
  if (!uri) {
    return parse_failure("parseRequestHead", "Request command line parse failure: " + lines[0]);
  }
  const std::string_view version = words.size() >= 3 ? words[2] : "HTTP/1.1";
  return Request{std::move(*uri), std::string(words[0]),
                 parse_headers(std::span(lines).subspan(1), version)};
}

StreamResult<Request> receiveHTTP(Stream& connection) {
  connection.limit_input(longest_request);
  const auto lines = read_head_lines(connection);
  if (!lines) return lines.failure();
  auto request = parseRequestHead(*lines);
  if (!request) return request;
  auto body = read_body(connection, request->headers,
                        {.reader_name = "receiveHTTP",
                         .bad_length = "unrecognized Content-Length value",
                         .unannounced = [] { return std::string(); }});
  if (!body) return body.failure();
  request->body = std::move(*body);
  if (has_too_many_fields(*request)) return parse_failure("receiveHTTP", "Too many fields");
  connection.ignore_further_input();
  return request;
}

StreamResult<Platform::Written> respondHTTP(Stream& connection, const Response& response) {
  std::ignore = connection.write(head_text(response), /*more_follows=*/true);
  return connection.write(response.body, /*more_follows=*/true);
}

}  // namespace Qor::Http
