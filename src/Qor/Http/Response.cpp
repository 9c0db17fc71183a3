/*
 * Reads one answer from a stream: first the status line and headers, then, as the status demands,
 * further heads or the body. Failures are handed back as values, and the callers decide whether to
 * throw. switchResponse gets its first head from outside and reads any others itself, which lets
 * read_response pass on a failed head without a check of its own.
 */
#include "Qor/Http/Response.h"

#include <fmt/core.h>

#include "Qor/Http/Body.h"
#include "Qor/Http/Head.h"

namespace Qor::Http {
namespace {

constexpr int most_retries = 3;
/// An answer that never ends must not use up the memory.
constexpr std::size_t longest_answer = 64 * 1024 * 1024;

enum class StatusClass { Continue, Retry, Done, ExpectEntity, DieHorribly };

// The order of the checks matters. A 1xx is sorted out before HEAD is looked at, so a HEAD request
// also waits for its final answer. Status 101 ends the wait, because no further HTTP head is due
// after it. A 417 to a HEAD request counts as done and is not repeated.
StatusClass classify(int status, std::string_view method) {
  if (status < 100 || status > 599) return StatusClass::DieHorribly;
  if (status < 200) return status == 101 ? StatusClass::Done : StatusClass::Continue;
  if (status == 204 || status == 205 || status == 304 || status == 305 || method == "HEAD") {
    return StatusClass::Done;
  }
  return status == 417 ? StatusClass::Retry : StatusClass::ExpectEntity;
}

StreamResult<Response> with_body(Stream& connection, ResponseHead head) {
  auto body = read_body(connection, head.headers,
                        {.reader_name = "sendHTTP",
                         .bad_length = "unrecognized content-length value",
                         .unannounced = [&] { return connection.read_rest(); }});
  if (!body) return body.failure();
  head.body = std::move(*body);
  return head;
}

}  // namespace

StreamResult<ResponseHead> getResponseHead(Stream& connection) {
  connection.limit_input(longest_answer);
  const auto lines = read_head_lines(connection);
  if (!lines) return lines.failure();
  const std::string& status_line = lines->front();
  // Blank lines before the message have been skipped, so an empty first line means that the stream
  // ended before an answer began.
  if (status_line.empty()) return ConnectionFailure{ConnectionFailure::ErrorClosed};

  const std::vector<std::string_view> words = Text::words(status_line);
  // The second word must be exactly three digits: "200" passes, "20" and "2x0" do not. std::stoi
  // below relies on this.
  if (words.size() < 2 || words[1].size() != 3 || Text::leading_digits(words[1]) != words[1]) {
    return parse_failure("parseResponseHead", "Response status line parse failure: " + status_line);
  }
  // Lines keep their line breaks, so the blank line that ends a head is not empty. An empty last
  // line can only stand for the end of the stream.
  if (lines->back().empty()) return ConnectionFailure{ConnectionFailure::ErrorClosed};
  std::string reason;
  // Each word is followed by a blank, the last one too: "Not Found" is kept as "Not Found ".
  for (const std::string_view word : std::span(words).subspan(2)) reason.append(word) += ' ';
  return ResponseHead{std::stoi(std::string(words[1])), std::move(reason),
                      parse_headers(std::span(*lines).subspan(1), words[0])};
}

StreamResult<Response> switchResponse(Stream& connection, bool body_sent,
                                      StreamResult<ResponseHead> head, const Request& request) {
  // A break inside the switch leads to the loop's step, which reads the next head. The loop ends
  // by itself only when a head has failed.
  for (int retries = 0; head; head = getResponseHead(connection)) {
    switch (classify(head->status, request.method)) {
      case StatusClass::Continue:
        // The exchange makes sure that the body is written at the first 1xx only; later ones are
        // just waited out.
        if (std::exchange(body_sent, true)) break;
        if (const auto written = connection.write(request.body); !written) return written.failure();
        break;
      case StatusClass::Retry:
        // The first three 417 answers each repeat the request; the fourth gives up.
        if (++retries > most_retries) {
          return ConnectionFailure{ConnectionFailure::ErrorMisc,
                                   "too many answers with status 417"};
        }
        // A failed write is passed over here, as reading the next head will run into the broken
        // connection.
        std::ignore = connection.write(request_text(request));
        break;
      case StatusClass::Done:
        return head;
      case StatusClass::ExpectEntity:
        return with_body(connection, std::move(*head));
      case StatusClass::DieHorribly:
        return parse_failure("Invalid response:",
                             fmt::format("Response code {:03} not recognised", head->status));
    }
  }
  return head.failure();
}

}  // namespace Qor::Http
