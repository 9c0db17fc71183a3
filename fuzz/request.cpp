// A browser's request, and all that the connection thread makes of it.

#include "Logging/Console.h"
#include "Qor/Http/Browser.h"
#include "VarnholtServer/Connection.h"
#include "fuzz/Fuzz.h"
#include "support/Socket.h"

void fuzz(std::string_view input) {
  using namespace VarnholtServer;
  // The result is dropped: this call only has to get through any input.
  Logging::masked(std::string(input));
  const auto request = Qor::Http::receiveHTTP(Support::FedStream(input).ours());
  if (!request) return;

  const Text::Uri uri = parse_request_uri(*request);
  is_fast_request(uri);
  // A line break here would split the header line that carries the user agent.
  require(build_user_agent(*request).find('\n') == std::string::npos);
  const Text::Fields fields = Text::joined(decodeUriQuery(uri), request_form_params(*request));
  // Fields from the query and the form together must survive being encoded and decoded.
  require(Text::decode_form(encode_form(fields, Text::body_encoding)) == fields);

  const Text::Uri resolved = uri.resolved_against(Text::Uri::parse("http://game/").value());
  // A resolved address must read back as an equal one.
  require(Text::Uri::parse(resolved.text()) == resolved);
}
