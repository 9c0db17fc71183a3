// Reading the game's answer to one request. Neither operation ever closes the connection.
#pragma once

#include "Qor/Http/Message.h"

namespace Qor::Http {

/// A response with its body still to come.
using ResponseHead = Response;

/// A head that breaks off is ErrorClosed: it could pass for an empty page or a wrong redirect.
StreamResult<ResponseHead> getResponseHead(Stream& connection);

/// Turns a head into the final answer: waits past 1xx (first writing the request's body unless
/// `body_sent`), repeats the request a few times for 417, and reads the body if there is one.
StreamResult<Response> switchResponse(Stream& connection, bool body_sent,
                                      StreamResult<ResponseHead> head, const Request& request);

/// The answer to a request that has been written whole.
inline StreamResult<Response> read_response(Stream& connection, const Request& request) {
  return switchResponse(connection, true, getResponseHead(connection), request);
}

}  // namespace Qor::Http
