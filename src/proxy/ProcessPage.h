#pragma once

#include "proxy/Request.h"

namespace proxy {

/// The page pipeline of page requests, which every page passes that the browser or a script asks
/// for: fetch, turn-log record, process-page.lua, state saved. A failure of the script becomes a
/// banner; any other is thrown.
Qor::Util::PageOutcome process_page(const ConnRefT& conn, const PageRequest& request);

/// A record for a page request, with no state loaded yet.
ConnRefT page_record(const SessionHandle& session);

}  // namespace proxy
