#include "Qor/Network.h"
#include "Qor/Util/Version.h"
#include "VarnholtServer/Connection.h"
#include "support/Test.h"

namespace VarnholtServer {
namespace {

Qor::Http::Request request(std::string_view target, Qor::Util::Headers headers = {},
                           std::string body = {}, std::string method = "GET") {
  return {Qor::mkuri(target), std::move(method), std::move(headers), std::move(body)};
}

TEST(RequestUri, TakesLeadingSlashesForOneAndKeepsTheRest) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/main.php", "/main.php"},
      {"//main.php", "/main.php"},
      {"///main.php?a=1", "/main.php?a=1"},
      {"http://game.test/x.php", "http://game.test/x.php"}};
  for (const auto& [target, expected] : cases) {
    EXPECT_EQ(Text::print(parse_request_uri(request(target))), expected) << target;
  }
}

TEST(RequestForm, IsAnyBodyWhateverTheMethodSays) {
  EXPECT_EQ(request_form_params(request("/p", {}, "", "POST")), std::nullopt);
  const Text::FormFields expected = Text::Fields{{"a", "1 2"}, {"b", ""}, {"a", "3"}};
  EXPECT_EQ(request_form_params(request("/p", {}, "a=1+2&b=&a=3")), expected);
  EXPECT_EQ(
      request_form_params(request("/p", {{"Content-Type", "text/plain"}}, "a=1+2&b=&a=3", "PUT")),
      expected);
}

TEST(FastRequest, IsTheIconOrChatButNotANote) {
  const std::pair<std::string_view, bool> cases[] = {
      {"/favicon.ico", true},
      {"/favicon.ico?v=2", true},
      {"/newchatmessages.php?lasttime=5", true},
      {"/submitnewchat.php?graf=hello&pwd=1", true},
      {"/submitnewchat.php?graf=/logout", true},
      {"/submitnewchat.php?pwd=1&graf=/addnote+found+it", false},
      {"/submitnewchat.php?graf=/log", false},
      {"/newchatmessages.php/", false},
      {"/Favicon.ico", false},
      {"/main.php", false},
      {"/", false}};
  for (const auto& [target, fast] : cases) {
    EXPECT_EQ(is_fast_request(Qor::mkuri(target)), fast) << target;
  }
}

TEST(UserAgent, NamesUsAndThenTheBrowserIfItSaysWhatItIs) {
  const std::string ours = std::string(Qor::Util::version_string) + " (macosx)";
  EXPECT_EQ(build_user_agent(request("/")), ours);
  EXPECT_EQ(build_user_agent(request("/", {{"user-agent", "First/1"}, {"User-Agent", "Second"}})),
            ours + " First/1");
}

}  // namespace
}  // namespace VarnholtServer
