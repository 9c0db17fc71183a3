// The proxy's side of a browser connection: one request in, one response out.
#pragma once

#include "Qor/Http/Head.h"
#include "Qor/Http/Message.h"

namespace Qor::Http {

/// The request without its body. Lenient: any method passes, and so do a missing version and
/// square brackets in the target.
StreamResult<Request> parseRequestHead(const Lines& lines);

/// Reads one request, unless it is of absurd size. Whatever the browser sends after it is
/// discarded.
StreamResult<Request> receiveHTTP(Stream& connection);

/// Adds no header of its own: closing the connection is what ends the body.
StreamResult<Platform::Written> respondHTTP(Stream& connection, const Response& response);

inline void closeConn(Stream& connection) { connection.close(); }

}  // namespace Qor::Http
