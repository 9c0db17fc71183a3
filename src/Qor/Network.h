// The requests that the rest of the program makes by name. Whatever fails throws.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Qor/Http/Message.h"
#include "Qor/Http/Single.h"

namespace Qor {

/// `text` as a URI reference; nothing in it is escaped. Throws ProgramFailure.
Text::Uri mkuri(std::string_view text);

/// One page by itself, its redirects followed.
using Http::httpRequestFollow;

/// The pipelined batch, Http::httpRequestPipe.
std::vector<Util::PageResult> pipeRequest(const std::vector<Util::PageRequest>& pages,
                                          const Http::RequestContext& context);

/// The body of the answer to a GET without a cookie, whatever its status. Connecting, and each
/// wait for bytes of the answer, fail once `limit` runs out.
std::string fetchBody(const Text::Uri& absolute_uri, std::chrono::milliseconds limit);

/// All that a login needs of a session: it sends no cookie.
struct LoginTarget {
  std::string user_agent;
  Text::Uri server_uri;
};

/// Posts the form and follows no redirect. Keeps only the Set-Cookie and Location headers.
Util::PageResult postLogin(const Text::Uri& uri, const Text::Fields& fields,
                           const LoginTarget& target);

/// Answers the front page's challenge. Returns the first Set-Cookie value of the game, whole.
std::optional<std::string> challengeLogin(const LoginTarget& target, const std::string& name,
                                          const std::string& password);

}  // namespace Qor
