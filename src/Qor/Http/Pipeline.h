// Batches: all requests go out on one connection before the first answer is read.
// Whatever fails throws, and no part of the batch is returned.
#pragma once

#include <span>
#include <vector>

#include "Qor/Http/Message.h"
#include "Qor/Http/Redirect.h"

namespace Qor::Http {

/// One result for each page, in their order, with redirects followed. After relative redirects a
/// result's headers begin with their Location and Set-Cookie headers.
std::vector<Util::PageResult> httpRequestPipe(const std::vector<Util::PageRequest>& pages,
                                              const RequestContext& context,
                                              RedirectBudget budget = {});

/// The answers to `requests`, as they are.
std::vector<Response> pipelineRequests(const Util::ConnectionGetter& get_connection,
                                       std::span<const Request> requests);

/// A failed write is not reported; the reading that follows meets it.
void sendRequestPipe(Stream& connection, std::span<const Request> requests);

/// Reads the answers to `requests`, which have been sent on `connection`. When the game announces
/// that it closes, those that are left are sent again on a new one.
std::vector<Response> getresps(const Util::ConnectionGetter& get_connection, Stream connection,
                               std::span<const Request> requests);

}  // namespace Qor::Http
