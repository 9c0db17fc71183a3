#include "Qor/Http/Sessions.h"
#include "support/Socket.h"
#include "support/Test.h"

namespace Qor::Http {
namespace {

using Name = std::optional<std::string>;

class Sessions : public testing::Test {
 protected:
  Util::SessionHandle handle(Name cookie, Name login = {}, Name stored_server = {},
                             bool fast = false) {
    return newSessionConn(
        {"agent", std::move(cookie), std::move(login), std::move(stored_server), fast},
        {"http://main/", "http://dev/"}, registry_);
  }

 private:
  ScopedVariable no_server_{"VARNHOLT_SERVER", std::nullopt};
  SessionRegistry registry_{SessionMap()};
};

TEST_F(Sessions, ChooseTheServerByEnvironmentThenNameThenState) {
  const std::tuple<Name, Name, const char*> cases[] = {{"PLIMSEY7", "http://stored/", "dev"},
                                                       {"plimsey10", {}, "dev"},
                                                       {"Plimsey11", "http://stored/", "stored"},
                                                       {"Plimsey07", {}, "main"},
                                                       {"Plimsey0", {}, "main"},
                                                       {"Plimsey", "http://stored/", "stored"},
                                                       {{}, {}, "main"}};
  for (const auto& [login, stored, host] : cases) {
    EXPECT_EQ(handle("c", login, stored).server_uri.get().host(), host);
  }
  const ScopedVariable chosen("VARNHOLT_SERVER", "http://chosen/");
  EXPECT_EQ(handle("c", "Plimsey3", "http://stored/").server_uri.get().host(), "chosen");
  const ScopedVariable empty("VARNHOLT_SERVER", "");
  const Util::SessionHandle unusable = handle("c", "Plimsey3", "http://stored/");
  EXPECT_THAT(failure_of([&] { unusable.server_uri.get(); }), HasSubstr("base URL \"\""));
}

TEST_F(Sessions, ShareTheirDataByCookieAndServer) {
  handle("a").data.sessApiStatusCache.set("of a");
  handle({}).data.sessApiStatusCache.set("of nobody");
  EXPECT_EQ(handle("a", {}, {}, true).data.sessApiStatusCache.get(), "of a");
  EXPECT_EQ(handle({}).data.sessApiStatusCache.get(), "of nobody");
  EXPECT_EQ(handle("").data.sessApiStatusCache.get(), std::nullopt);
  EXPECT_EQ(handle("a", "Plimsey1").data.sessApiStatusCache.get(), std::nullopt);
}

TEST_F(Sessions, WithAnUnusableServerFailOnlyWhenItIsUsed) {
  for (const std::string url : {"", "not a url", "/relative", "mailto:x"}) {
    const Util::SessionHandle session = handle("c", {}, url);
    EXPECT_THAT(failure_of(session.get_connection), HasSubstr("base URL \"" + url + "\""));
  }
}

TEST_F(Sessions, ConnectToTheGivenPortElseTo80WhateverTheScheme) {
  const ReservedPort nobody;
  EXPECT_EQ(failure_of(handle("c", {}, nobody.url()).get_connection),
            "127.0.0.1:" + std::to_string(nobody.number()) + ": connect: Connection refused");
  // Unless this machine happens to serve on port 80.
  const std::string on_80 = failure_of(handle("c", {}, "https://127.0.0.1/").get_connection);
  if (on_80 != "(nothing was thrown)") {
    EXPECT_THAT(on_80, StartsWith("127.0.0.1:80: "));
  }
}

}  // namespace
}  // namespace Qor::Http
