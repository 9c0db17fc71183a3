#pragma once

#include "proxy/Request.h"

namespace proxy {

/// The last step of every page: printer.lua between two saves of the state, then the HTML reply.
/// A failure of the script becomes a banner.
Response handlereq(const Request& request, const Page& page, Qor::Util::Headers extra_headers = {});

}  // namespace proxy
