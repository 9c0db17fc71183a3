/*
 * Builds requests, writes them and response heads as wire text, and turns a failed exchange into
 * an exception. make_request settles the headers and their order; request_text then writes the
 * request as it stands and adds no header, so the list must be complete by that time. A failure
 * travels as a ConnectionFailure value until fail_exchange prints it, by way of the Printer at the
 * end, and throws.
 */
#include "Qor/Http/Message.h"

#include <fmt/core.h>

#include "Logging/Console.h"
#include "Platform/Failure.h"

namespace Qor::Http {
namespace {

std::string head_text(std::string first_line, const Headers& headers) {
  std::string head = std::move(first_line) + "\r\n";
  for (const Util::Header& header : headers) head += header_line(header);
  // The empty line that ends the head. A request's body follows directly after it.
  return head + "\r\n";
}

}  // namespace

Headers RequestContext::headers() const {
  Headers headers;
  if (cookie) headers.push_back({"Cookie", *cookie});
  headers.push_back({"User-Agent", user_agent});
  return headers;
}

Request make_request(Text::Uri absolute_uri, const Text::FormFields& fields, Headers headers) {
  // The host is copied out here, before the return statements move the URI away.
  headers.insert(headers.begin(), {"Host", std::string(absolute_uri.host_and_port())});
  // The presence of fields decides the method, not their number: an empty but present form is
  // still a POST.
  if (!fields) return {std::move(absolute_uri), "GET", std::move(headers)};
  std::string body = Text::encode_form(*fields, Text::body_encoding);
  headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
  // The length is that of the encoded text, so the form has to be encoded first.
  headers.push_back({"Content-Length", std::to_string(body.size())});
  return {std::move(absolute_uri), "POST", std::move(headers), std::move(body)};
}

std::string request_text(const Request& request) {
  const Text::Uri& uri = request.uri;
  // A path that does not begin with a slash gets one, so an empty path gives "GET / HTTP/1.1".
  std::string line =
      fmt::format("{} {}{}{}{} HTTP/1.1", request.method, uri.path().starts_with('/') ? "" : "/",
                  uri.path(), uri.query(), uri.fragment());
  return head_text(std::move(line), request.headers) + request.body;
}

std::string head_text(const Response& response) {
  return head_text(fmt::format("HTTP/1.1 {:03} {}", response.status, response.reason),
                   response.headers);
}

ConnectionFailure parse_failure(std::string_view where, std::string_view what) {
  return {ConnectionFailure::ErrorParse, fmt::format("{} {}", where, what)};
}

void fail_exchange(std::string_view operation, const ConnectionFailure& failure,
                   std::string_view circumstances) {
  std::string result;
  Text::print_applied(result, Text::Position::free, "Left", failure);
  // The circumstances go to the console alone; the exception carries just the operation and the
  // printed failure.
  Logging::console_line(fmt::format("{}: {}{}", operation, result, circumstances));
  throw Platform::UserFailure(fmt::format("{} [{}]", operation, result));
}

}  // namespace Qor::Http

void Text::Printer<Platform::ConnectionFailure>::print(std::string& out,
                                                       const Platform::ConnectionFailure& failure,
                                                       Position position) {
  using enum Platform::ConnectionFailure::Kind;
  // Closed and reset connections are told by their kind alone; the other two kinds also print
  // their text.
  switch (failure.kind) {
    case ErrorClosed:
      return print_applied(out, position, "ErrorClosed");
    case ErrorReset:
      return print_applied(out, position, "ErrorReset");
    case ErrorParse:
      return print_applied(out, position, "ErrorParse", failure.text);
    case ErrorMisc:
      return print_applied(out, position, "ErrorMisc", failure.text);
  }
}
