#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Outcome.h"
#include "Qor/Util/Page.h"
#include "Qor/Util/Session.h"
#include "State/Maps.h"

namespace Qor::Util {

struct ConnRefT;

using PageOutcome = Platform::Outcome<Page, PageFailure>;

/// One result for each request, in their order.
using BatchFetch =
    std::function<std::vector<PageResult>(const ConnRefT&, const std::vector<PageRequest>&)>;

/// All that the lower layers know of the browser request that they serve. Its handler chooses the
/// operations, and with them what a fetch logs, runs and saves. Each operation is called with the
/// record it was taken from, so in a copy with another cookie it uses that cookie.
/// A record and its state cell belong to one thread.
struct ConnRefT {
  std::optional<std::string> connCookie;
  std::string connUserAgent;
  ServerUri connServerUri;
  ConnectionGetter connGetConnection;
  /// Fetches one page through the request's page pipeline.
  std::function<PageOutcome(const ConnRefT&, const PageRequest&)> connProcessPage;
  /// Fetches past that pipeline. For a page request it refreshes the cached status afterwards.
  BatchFetch connFetchPages;
  /// The same without the refresh.
  BatchFetch connFetchPagesRaw;
  /// The state cell, never null. Copies of the record share it.
  std::shared_ptr<State::StateMaps> connStateRef;
  /// The JSON text of the game's status API.
  std::function<std::string(const ConnRefT&)> connApiStatus;
  SessDataT connSessionData;
};

}  // namespace Qor::Util
