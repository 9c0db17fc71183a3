// The operations that go into connection records. They decide what a fetch costs: that of a page
// request is logged and followed by a fresh status, that of a fast request is neither.
#pragma once

#include <string>
#include <vector>

#include "proxy/Request.h"

namespace proxy {

std::vector<PageResult> raw_fetch(const ConnRefT& conn, const std::vector<PageRequest>& requests);

/// With its lines in the HTTP log.
std::vector<PageResult> logged_fetch(const ConnRefT& conn,
                                     const std::vector<PageRequest>& requests);

/// Follows `fetch` by a status request. When only that fails, it is printed and the pages are kept.
Qor::Util::BatchFetch fetch_and_refresh_status(Qor::Util::BatchFetch fetch);

/// The session's status text, fetched only when none is cached.
std::string cached_api_status(const ConnRefT& conn);

/// The page pipeline of fast requests: the fetch and nothing else.
Qor::Util::PageOutcome fetch_only(const ConnRefT& conn, const PageRequest& request);

/// A record for a fast request. Its state cell stays empty.
ConnRefT fast_record(const SessionHandle& session);

}  // namespace proxy
