/*
 * Sends each request on a connection of its own. simpleHTTP completes the headers, runs the
 * exchange and throws if it failed; httpRequestSingle adds the game's address and cookie, and
 * calls itself for each redirect until a page arrives or the budget throws.
 */
#include "Qor/Http/Single.h"

#include "Qor/Http/Response.h"
#include "Qor/Http/ServerConnection.h"

namespace Qor::Http {
namespace {

constexpr const char* default_user_agent = "http-client/1.1";

StreamResult<Response> exchange(const Request& request, Platform::WaitLimit limit) {
  Stream connection = open_connection(request.uri, limit);
  if (const auto written = connection.write(request_text(request)); !written) {
    return written.failure();
  }
  return read_response(connection, request);
}

}  // namespace

Response simpleHTTP(const Text::Uri& absolute_uri, const Text::FormFields& fields, Headers headers,
                    Platform::WaitLimit limit) {
  if (!find_header(headers, "User-Agent")) headers.push_back({"User-Agent", default_user_agent});
  // Tells the server what exchange does anyway: the connection ends after one answer.
  headers.push_back({"Connection", "close"});
  auto answer =
      exchange(make_request(absolute_uri.without_fragment(), fields, std::move(headers)), limit);
  if (answer) return std::move(*answer);
  fail_exchange("simpleHTTP", answer.failure(), " while downloading " + Text::print(absolute_uri));
}

Util::PageResult httpRequestSingle(const Util::PageRequest& page, const RequestContext& context,
                                   Redirects redirects, RedirectBudget budget) {
  Text::Uri uri = page.uri.resolved_against(context.server_uri);
  Response answer = simpleHTTP(uri, page.fields, context.headers());
  const RequestContext next = follow_up_context(context, answer, "set-cookie_single: ");
  // With Redirects::leave a 3xx answer is itself the result, and its Location is not read.
  if (redirects == Redirects::leave || !is_redirect(answer)) {
    return {{std::move(answer.body), std::move(uri)}, std::move(answer.headers)};
  }
  // The target has no fields, so the next request is a GET. Over two redirects the first one's
  // Set-Cookie headers come first, then the second one's, then the page's own.
  return after_headers(
      headers_named(answer.headers, {"Set-Cookie"}),
      httpRequestSingle({redirect_target(answer)}, next, redirects, budget.after_redirect()));
}

}  // namespace Qor::Http
