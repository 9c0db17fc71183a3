#include "Qor/Connection.h"

#include <fmt/core.h>

#include "Logging/Console.h"
#include "Platform/Failure.h"
#include "Qor/Network.h"

namespace Qor {
namespace {

using Logging::console_line;
using Platform::UserFailure;
using Util::Page;

std::string checked(Page page, std::string_view url, std::string_view doing, const char* message) {
  const Text::Uri asked = mkuri(url);
  if (page.uri.path() == asked.path()) return std::move(page.text);
  console_line(fmt::format("got uri: {} when {} {}", page.uri.path(), doing, asked.path()));
  throw UserFailure(message);
}

std::string raw_get(const Util::BatchFetch& fetch, std::string_view url, const ConnRefT& conn) {
  const Text::Uri asked = mkuri(url);
  Util::PageResult page = fetch_one(fetch, {asked}, conn);
  if (page.uri.path() == asked.path()) return std::move(page.text);

  const std::string mismatch =
      fmt::format("got uri: {} when raw-getting {}", Text::print(page.uri), url);
  if (page.uri.path() == "/login.php") {
    console_line("not logged in, " + mismatch);
    throw NotLoggedInException();
  }
  console_line(mismatch);
  throw GetMismatchException(mismatch);
}

}  // namespace

Page fetch_processed(const Util::PageRequest& request, const ConnRefT& conn) {
  Util::PageOutcome outcome = conn.connProcessPage(conn, request);
  if (outcome) return std::move(*outcome);
  return {"<pre>" + outcome.failure().text + "</pre>", outcome.failure().uri};
}

Page getpageUnchecked(std::string_view url, const ConnRefT& conn) {
  return fetch_processed({mkuri(url)}, conn);
}

Page postpageUnchecked(std::string_view url, const Text::Fields& fields, const ConnRefT& conn) {
  return fetch_processed({mkuri(url), fields}, conn);
}

std::string getpage(std::string_view url, const ConnRefT& conn) {
  return checked(getpageUnchecked(url, conn), url, "getting", "getpage name mismatch");
}

std::string postpage(std::string_view url, const Text::Fields& fields, const ConnRefT& conn) {
  return checked(postpageUnchecked(url, fields, conn), url, "posting", "postpage name mismatch");
}

Util::PageResult fetch_one(const Util::BatchFetch& fetch, const Util::PageRequest& request,
                           const ConnRefT& conn) {
  std::vector<Util::PageResult> results = fetch(conn, {request});
  if (results.size() != 1) {
    throw UserFailure(fmt::format("{} pages for one request", results.size()));
  }
  return std::move(results.front());
}

std::string rawgetpage(std::string_view url, const ConnRefT& conn) {
  return raw_get(conn.connFetchPages, url, conn);
}

std::string rawgetpageNoRefresh(std::string_view url, const ConnRefT& conn) {
  return raw_get(conn.connFetchPagesRaw, url, conn);
}

}  // namespace Qor
