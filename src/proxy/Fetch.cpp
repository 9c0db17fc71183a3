/*
 * Holds the fetch functions that a connection record carries, made to be stacked. raw_fetch sends
 * the requests, logged_fetch puts the retrieval log around it, and fetch_and_refresh_status wraps
 * any function of that shape to keep the cached API status in step. fast_record combines only the
 * plain ones.
 */
#include "proxy/Fetch.h"

#include <fmt/core.h>

#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Qor/Api.h"
#include "Qor/Network.h"

namespace proxy {
namespace {

using Logging::console_line;

std::string describe(const std::vector<PageRequest>& requests) {
  std::vector<std::string> texts;
  texts.reserve(requests.size());
  for (const auto& [uri, fields] : requests) {
    texts.push_back(Text::print(uri) + (fields ? " " + Text::print(*fields) : ""));
  }
  return Text::join(texts, ", ");
}

// Failures end here, because the pages are already fetched and must still reach the caller.
void refresh_status(const ConnRefT& conn) {
  try {
    conn.connApiStatus(conn);
  } catch (const Qor::NotLoggedInException& failure) {
    console_line(fmt::format("not logged in exception: {}", failure.what()));
  } catch (const Qor::GetMismatchException& failure) {
    console_line(fmt::format("mismatch exception: {}", failure.what()));
  } catch (const std::exception& failure) {
    console_line(fmt::format("status refresh exception: {}", failure.what()));
  }
}

}  // namespace

std::vector<PageResult> raw_fetch(const ConnRefT& conn, const std::vector<PageRequest>& requests) {
  // The server's URI is read anew for each fetch, so a change of it takes effect with the next
  // one.
  return Qor::pipeRequest(requests, {conn.connCookie, conn.connUserAgent, conn.connServerUri.get(),
                                     conn.connGetConnection});
}

std::vector<PageResult> logged_fetch(const ConnRefT& conn,
                                     const std::vector<PageRequest>& requests) {
  return Logging::log_retrieval(describe(requests), conn.connSessionData.sessLastRetrieval,
                                [&] { return raw_fetch(conn, requests); });
}

Qor::Util::BatchFetch fetch_and_refresh_status(Qor::Util::BatchFetch fetch) {
  return
      [fetch = std::move(fetch)](const ConnRefT& conn, const std::vector<PageRequest>& requests) {
        // Cleared first, since the requests may change what the status tells; a cached answer from
        // before them must not serve the refresh. If `fetch` throws, the cache stays cleared and
        // no refresh follows.
        conn.connSessionData.sessApiStatusCache.set(std::nullopt);
        std::vector<PageResult> pages = fetch(conn, requests);
        refresh_status(conn);
        return pages;
      };
}

std::string cached_api_status(const ConnRefT& conn) {
  const auto& cache = conn.connSessionData.sessApiStatusCache;
  if (auto cached = cache.get()) return std::move(*cached);
  // If this throws, nothing is cached and the next call tries again.
  std::string status = Qor::fetchApiStatus(conn);
  cache.set(status);
  return status;
}

Qor::Util::PageOutcome fetch_only(const ConnRefT& conn, const PageRequest& request) {
  // Uses the record's own fetch function and wraps the result as a success, with no script in
  // between.
  return Page(Qor::fetch_one(conn.connFetchPages, request, conn));
}

// The state is a new, empty one for each record, so a fast request cannot touch the one that page
// requests use. The status function is the uncached one. The fields must keep the order of their
// declaration, as designated initializers demand.
ConnRefT fast_record(const SessionHandle& session) {
  return {.connCookie = session.cookie,
          .connUserAgent = session.user_agent,
          .connServerUri = session.server_uri,
          .connGetConnection = session.get_connection,
          .connProcessPage = fetch_only,
          .connFetchPages = raw_fetch,
          .connFetchPagesRaw = raw_fetch,
          .connStateRef = std::make_shared<State::StateMaps>(),
          .connApiStatus = Qor::fetchApiStatus,
          .connSessionData = session.data};
}

}  // namespace proxy
