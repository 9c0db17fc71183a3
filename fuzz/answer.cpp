// The game's answers on one connection, and the redirects that they name.

#include "Platform/Failure.h"
#include "Qor/Http/Redirect.h"
#include "Qor/Http/Response.h"
#include "Qor/Network.h"
#include "fuzz/Fuzz.h"
#include "support/Socket.h"

void fuzz(std::string_view input) {
  using namespace Qor::Http;
  const Request request = make_request(Qor::mkuri("http://game/"), std::nullopt, {});
  Support::FedStream game(input);
  // Few enough that what 417 answers ask for again fits into the socket, which nobody reads.
  for (int answers = 0; answers < 8; ++answers) {
    const auto answer = read_response(game.ours(), request);
    if (!answer) return;
    require(answer->body.size() < input.size());
    follow_up_context({}, *answer, "");
    try {
      request_text(make_request(redirect_target(*answer).resolved_against(request.uri), {}, {}));
    } catch (const Platform::UserFailure&) {
      // It has no usable Location.
    }
  }
}
