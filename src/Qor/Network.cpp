#include "Qor/Network.h"

#include "Logging/Console.h"
#include "Platform/Failure.h"
#include "Qor/Http/Pipeline.h"
#include "Qor/Http/Single.h"
#include "Text/Digest.h"
#include "Text/Match.h"

namespace Qor {
namespace {

Util::PageResult request_without_cookie(const Util::PageRequest& page, const LoginTarget& target,
                                        Http::Redirects redirects) {
  return Http::httpRequestSingle(page, {std::nullopt, target.user_agent, target.server_uri},
                                 redirects);
}

}  // namespace

Text::Uri mkuri(std::string_view text) {
  if (auto uri = Text::Uri::parse(text)) return std::move(*uri);
  throw Platform::ProgramFailure("not a URI reference: " + Text::print(text));
}

std::vector<Util::PageResult> pipeRequest(const std::vector<Util::PageRequest>& pages,
                                          const Http::RequestContext& context) {
  return Http::httpRequestPipe(pages, context);
}

std::string fetchBody(const Text::Uri& absolute_uri, std::chrono::milliseconds limit) {
  return Http::simpleHTTP(absolute_uri, std::nullopt, {}, limit).body;
}

Util::PageResult postLogin(const Text::Uri& uri, const Text::Fields& fields,
                           const LoginTarget& target) {
  Logging::console_line("posting login!");
  Util::PageResult answer = request_without_cookie({uri, fields}, target, Http::Redirects::leave);
  answer.headers = headers_named(std::move(answer.headers), {"Set-Cookie", "Location"});
  return answer;
}

std::optional<std::string> challengeLogin(const LoginTarget& target, const std::string& name,
                                          const std::string& password) {
  const std::string front_page =
      request_without_cookie({mkuri("/")}, target, Http::Redirects::follow).text;
  const auto challenge =
      Text::only_group(R"re(<input type=hidden name=challenge value="([0-9a-f]*)">)re", front_page);
  if (!challenge) throw Platform::UserFailure("the front page does not hold exactly one challenge");

  const Text::Fields fields = {{"loginname", name},
                               {"challenge", *challenge},
                               {"response", Text::md5hex(password + ":" + *challenge)},
                               {"secure", "1"},
                               {"loggingin", "Yup."}};
  const Util::PageResult answer =
      request_without_cookie({mkuri("/login.php"), fields}, target, Http::Redirects::leave);
  Logging::console_line("Logged in " + name + "...");
  return std::optional<std::string>(find_header(answer.headers, "Set-Cookie"));
}

}  // namespace Qor
