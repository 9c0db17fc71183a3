/*
 * Sends a batch of requests in one write, reads the answers in the same order and then follows the
 * redirects page by page. An answer belongs to a request by its position alone, so the order of
 * the requests must not change between writing and reading. Redirects are looked at only after the
 * whole batch has been read: a relative one starts a new batch of one page, an absolute one goes
 * to httpRequestSingle. The budget is passed by value, so each page counts its own redirects.
 */
#include "Qor/Http/Pipeline.h"

#include "Logging/Console.h"
#include "Qor/Http/Response.h"
#include "Qor/Http/Single.h"
#include "Text/Strings.h"

namespace Qor::Http {
namespace {

using Util::PageResult;

bool announces_close(const Response& answer) {
  return Text::trim(find_header(answer.headers, "Connection").value_or(""), Text::latin1_space) ==
         "close";
}

/// A Location that had to be mended to parse stays with the batch, whatever it names.
bool leaves_the_batch(const Response& redirect) {
  const auto target = Text::Uri::parse(find_header(redirect.headers, "Location").value_or(""));
  return target && target->is_absolute();
}

PageResult finish(const Text::Uri& uri, Response answer, const RequestContext& context,
                  RedirectBudget budget) {
  // Done before the redirect check, so the console also hears of a cookie that comes with a final
  // page.
  const RequestContext next = follow_up_context(context, answer, "set-cookie_pipe: ");
  if (!is_redirect(answer)) return {{std::move(answer.body), uri}, std::move(answer.headers)};

  // Throws when there is no Location, so leaves_the_batch is asked only about an answer that has
  // one.
  const Text::Uri target = redirect_target(answer);
  if (leaves_the_batch(answer)) {
    Logging::console_line("==> remote redirected " + Text::print(target) + " -> " +
                          Text::print(uri));
    return httpRequestSingle({target}, next, Redirects::follow, budget.after_redirect());
  }
  // The target carries no fields, so a redirected POST is followed by a GET. A batch of one page
  // gives exactly one result, hence the [0]. With two relative redirects in a row, the headers
  // kept from the first stand before those from the second.
  return after_headers(headers_named(answer.headers, {"Location", "Set-Cookie"}),
                       std::move(httpRequestPipe({{target}}, next, budget.after_redirect())[0]));
}

}  // namespace

std::vector<PageResult> httpRequestPipe(const std::vector<Util::PageRequest>& pages,
                                        const RequestContext& context, RedirectBudget budget) {
  std::vector<Request> requests;
  requests.reserve(pages.size());
  for (const auto& [uri, fields] : pages) {
    requests.push_back(
        make_request(uri.resolved_against(context.server_uri), fields, context.headers()));
  }
  std::vector<Response> answers = pipelineRequests(context.get_connection, requests);

  std::vector<PageResult> results;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    // There is an answer for every request here, since getresps throws rather than return fewer.
    // The URI in the result is the resolved one, not the one the caller gave.
    results.push_back(finish(requests[i].uri, std::move(answers[i]), context, budget));
  }
  return results;
}

std::vector<Response> pipelineRequests(const Util::ConnectionGetter& get_connection,
                                       std::span<const Request> requests) {
  // An empty batch never runs the getter, so it opens no connection.
  if (requests.empty()) return {};
  Stream connection = get_connection();
  sendRequestPipe(connection, requests);
  return getresps(get_connection, std::move(connection), requests);
}

void sendRequestPipe(Stream& connection, std::span<const Request> requests) {
  std::string text;
  for (const Request& request : requests) text += request_text(request);
  std::ignore = connection.write(text);
}

std::vector<Response> getresps(const Util::ConnectionGetter& get_connection, Stream connection,
                               std::span<const Request> requests) {
  std::vector<Response> answers;
  for (const Request& request : requests) {
    auto answer = read_response(connection, request);
    if (!answer) fail_exchange("getresps", answer.failure());
    answers.push_back(std::move(*answer));

    // The number of answers read so far is also the index of the next request. If the first of
    // three answers announces the close, the second and third requests are sent again; if the last
    // one does, nothing is left and no new connection is opened.
    const std::span<const Request> unanswered = requests.subspan(answers.size());
    if (!unanswered.empty() && announces_close(answers.back())) {
      connection.close();
      connection = get_connection();
      sendRequestPipe(connection, unanswered);
    }
  }
  return answers;
}

}  // namespace Qor::Http
