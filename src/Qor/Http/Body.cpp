#include "Qor/Http/Body.h"

#include <charconv>

#include "Qor/Http/Head.h"

namespace Qor::Http {
namespace {

/// The number that `text` begins with. Absent without one, and for one beyond 64 bits.
std::optional<std::uint64_t> leading_size(std::string_view text, int base) {
  std::uint64_t size = 0;
  if (std::from_chars(text.begin(), text.end(), size, base).ec != std::errc()) return std::nullopt;
  return size;
}

/// Empty for the last chunk.
StreamResult<std::string> read_chunk(Stream& stream) {
  const auto line = stream.read_line();
  if (!line) return line.failure();
  if (!line->ends_with('\n')) return ConnectionFailure{ConnectionFailure::ErrorClosed};

  const std::string_view digits = Text::leading_digits(*line, 16);
  const auto size = leading_size(digits.empty() ? "0" : digits, 16);
  if (!size) return parse_failure("unrecognized chunk size", digits);
  if (*size == 0) return std::string();

  auto data = stream.read_block(*size);
  if (!data) return data;
  if (const auto line_break = stream.read_line(); !line_break) return line_break.failure();
  return data;
}

StreamResult<std::string> read_chunked(Stream& stream, Headers& headers) {
  std::string body;
  for (;;) {
    const auto chunk = read_chunk(stream);
    if (!chunk) return chunk.failure();
    if (chunk->empty()) break;
    body += *chunk;
  }
  const auto trailers = read_until_blank_line(stream);
  if (!trailers) return trailers.failure();
  headers.push_back({"Content-Length", std::to_string(body.size())});
  for (Util::Header& trailer : parse_headers(*trailers)) headers.push_back(std::move(trailer));
  return body;
}

}  // namespace

StreamResult<std::string> read_body(Stream& stream, Headers& headers, const BodyRules& rules) {
  if (const auto coding = find_header(headers, "Transfer-Encoding")) {
    return ifChunked([&] { return read_chunked(stream, headers); },
                     [&] { return parse_failure(rules.reader_name, "Unknown Transfer-Encoding"); },
                     *coding);
  }
  if (const auto length = find_header(headers, "Content-Length")) {
    if (const auto size = leading_size(*length, 10)) return stream.read_block(*size);
    return parse_failure(rules.bad_length, *length);
  }
  return rules.unannounced();
}

}  // namespace Qor::Http
