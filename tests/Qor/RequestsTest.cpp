#include <fmt/core.h>

#include <filesystem>
#include <future>

#include "Qor/Http/Response.h"
#include "Qor/Http/ServerConnection.h"
#include "Qor/Http/Single.h"
#include "Qor/Network.h"
#include "Text/Digest.h"
#include "support/ScriptedPeer.h"
#include "support/Test.h"
#include "support/TestGame.h"

namespace Qor::Http {
namespace {

using namespace std::chrono_literals;
using Text::Fields;
using Util::PageResult;

RequestContext context_for(const std::string& url) {
  return {"old=1; other=2", "agent", mkuri(url), newConnectionCache(Util::ServerUri(url))};
}

std::string get_text(const ScriptedPeer& peer, const std::string& target,
                     const std::string& cookie = "old=1; other=2", const std::string& more = "") {
  return fmt::format(
      "GET {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nCookie: {}\r\nUser-Agent: agent\r\n{}\r\n", target,
      peer.port(), cookie, more);
}

std::vector<std::string> batch(const ScriptedPeer& peer, std::initializer_list<const char*> urls) {
  std::vector<Util::PageRequest> pages;
  for (const char* url : urls) pages.push_back({mkuri(url)});
  std::vector<std::string> texts;
  for (const PageResult& page : pipeRequest(pages, context_for(peer.url()))) {
    texts.push_back(page.text);
  }
  return texts;
}

const std::string closing = "Connection: close\r\n";

/// A wait limit for downloads that never runs out in these tests.
constexpr std::chrono::minutes no_hurry{1};

std::ptrdiff_t open_descriptors() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

TEST(Batch, SendsEverythingBeforeItReads) {
  ScriptedPeer peer({{http_answer("1", 200, "Set-Cookie: s=9; path=/\r\n") +
                          http_answer("2", 404, "Connection: Close\r\n") + http_answer("3"),
                      3}});
  std::vector<PageResult> pages;
  EXPECT_EQ(
      console_of([&] {
        pages = pipeRequest(
            {{mkuri("/a?x")}, {mkuri("http://elsewhere")}, {mkuri("c"), Fields{{"k", "v w"}}}},
            context_for(peer.url()));
      }),
      "set-cookie_pipe: s=***\n");
  ASSERT_THAT(pages, SizeIs(3));
  EXPECT_EQ(pages[0].text + pages[1].text + pages[2].text, "123");
  EXPECT_EQ(pages[2].uri.text(), peer.url() + "c");
  EXPECT_THAT(peer.finish(),
              ElementsAre(AllOf(
                  StartsWith(get_text(peer, "/a?x") + "GET / HTTP/1.1\r\nHost: elsewhere\r\n"),
                  HasSubstr("POST /c HTTP/1.1\r\n"),
                  EndsWith("agent\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                           "Content-Length: 5\r\n\r\nk=v+w"))));
}

TEST(Batch, MovesToANewConnectionOnlyWhileRequestsAreLeft) {
  ScriptedPeer peer({{http_answer("1", 200, closing), 2}, {http_answer("2", 200, closing)}, {""}});
  EXPECT_THAT(batch(peer, {"/a", "/b"}), ElementsAre("1", "2"));
  EXPECT_THAT(batch(peer, {}), IsEmpty());
  EXPECT_THAT(peer.finish(),
              ElementsAre(get_text(peer, "/a") + get_text(peer, "/b"), get_text(peer, "/b")));
}

TEST(Batch, FailsWholeWhenTheGameBreaksOff) {
  const std::pair<ScriptedPeer::Act, std::string> cases[] = {
      {{http_answer("1"), 2}, "Left ErrorClosed"},
      {{http_answer("1") + "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nabcd", 2},
       "Left ErrorClosed"},
      {{http_answer("1") + "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n", 2},
       "Left ErrorClosed"},
      {{"", 2, true}, "Left ErrorReset"},
      {{"HTTP/1.1 099\r\n\r\n", 2},
       R"(Left (ErrorParse "Invalid response: Response code 099 not recognised"))"}};
  for (const auto& [act, result] : cases) {
    const ScriptedPeer peer({act});
    std::string failure;
    EXPECT_EQ(console_of([&] { failure = failure_of([&] {
                                 batch(peer, {"/a", "/b"});
                               }); }),
              "getresps: " + result + "\n");
    EXPECT_EQ(failure, "user error (getresps [" + result + "])");
  }
}

TEST(Batch, FollowsARelativeRedirectFromTheBaseWithTheNewCookie) {
  ScriptedPeer peer(
      {{http_answer("", 302, "Location: b c\r\nX: 1\r\nSet-Cookie: new=3; path=/\r\n")},
       {http_answer("there")}});
  PageResult page;
  EXPECT_EQ(console_of([&] {
              page = pipeRequest({{mkuri("/deep/a"), Fields()}}, context_for(peer.url()))[0];
            }),
            "set-cookie_pipe: new=***\nparseuriref fail: \"b c\"\n");
  EXPECT_EQ(page.uri.text(), peer.url() + "b+c");
  EXPECT_EQ(
      page.headers,
      (Headers{{"Location", "b c"}, {"Set-Cookie", "new=3; path=/"}, {"Content-Length", "5"}}));
  EXPECT_EQ(peer.finish().at(1), get_text(peer, "/b+c", "new=3"));
}

TEST(Batch, HandsAnAbsoluteRedirectToSingleRequests) {
  ScriptedPeer other(
      {{http_answer("", 301, "Location: /c#part\r\nSet-Cookie: a=1\r\nSet-Cookie: b=2\r\n")}});
  ScriptedPeer game(
      {{http_answer("", 302,
                    "Location: " + other.url() + "b?pwd=1\r\nSet-Cookie: g=5; path=/\r\n")},
       {http_answer("end")}});
  PageResult page;
  EXPECT_EQ(console_of([&] { page = pipeRequest({{mkuri("/a")}}, context_for(game.url()))[0]; }),
            "set-cookie_pipe: g=***\n==> remote redirected " + other.url() + "b?pwd=*** -> " +
                game.url() + "a\nset-cookie_single: a=***\n");
  EXPECT_EQ(page.text, "end");
  EXPECT_EQ(page.headers,
            (Headers{{"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}, {"Content-Length", "3"}}));
  EXPECT_THAT(other.finish(), ElementsAre(get_text(other, "/b?pwd=1", "g=5", closing)));
  EXPECT_EQ(game.finish().at(1), get_text(game, "/c", "a=1", closing));
}

TEST(Single, FollowsEveryRedirectFromTheBaseWithTheLatestCookie) {
  ScriptedPeer peer(
      {{http_answer("", 302,
                    "Location: main.php\r\nSet-Cookie: new=3; path=/\r\nSet-Cookie: b=4\r\n")},
       {http_answer("", 303, "Location: /end\r\n")},
       {http_answer("end")}});
  PageResult page;
  EXPECT_EQ(
      console_of([&] {
        page = httpRequestFollow({mkuri("/a/b.php"), Fields{{"k", "v"}}}, context_for(peer.url()));
      }),
      "set-cookie_single: new=***\n");
  EXPECT_EQ(page.text, "end");
  EXPECT_EQ(page.uri.text(), peer.url() + "end");
  EXPECT_EQ(
      page.headers,
      (Headers{{"Set-Cookie", "new=3; path=/"}, {"Set-Cookie", "b=4"}, {"Content-Length", "3"}}));
  EXPECT_THAT(peer.finish(),
              ElementsAre(AllOf(StartsWith("POST /a/b.php HTTP/1.1\r\n"),
                                HasSubstr("Cookie: old=1; other=2\r\n"), EndsWith("\r\n\r\nk=v")),
                          get_text(peer, "/main.php", "new=3", closing),
                          get_text(peer, "/end", "new=3", closing)));
}

TEST(Redirects, ThatLeadNowhereFailThePage) {
  TestGame game;
  game.redirect("/loop", "/away");
  game.redirect("/away", game.url() + "loop");
  game.redirect("/garbled", "/a|b");
  game.serve("/unchanged", "", 304);
  const RequestContext context = context_for(game.url());
  const std::tuple<const char*, const char*, int> cases[] = {
      {"/loop", "more than 20 redirects", 21},
      {"/garbled", "unreadable Location", 1},
      {"/unchanged", "no Location", 1}};
  for (const auto& [url, message, requests] : cases) {
    const Util::PageRequest page{mkuri(url)};
    EXPECT_THAT(failure_of([&] { pipeRequest({page}, context); }), HasSubstr(message));
    EXPECT_THAT(failure_of([&] { httpRequestFollow(page, context); }), HasSubstr(message));
    EXPECT_THAT(game.take_requests(), SizeIs(2 * requests)) << url;
  }
}

TEST(Download, TakesAnyAnswerButNoBrokenOne) {
  ScriptedPeer peer(
      {{http_answer("moved", 302, "Location: /b\r\n")}, {http_answer("gone", 404)}, {""}});
  EXPECT_EQ(fetchBody(mkuri(peer.url()), no_hurry), "moved");
  EXPECT_EQ(fetchBody(mkuri(peer.url() + "x"), no_hurry), "gone");
  EXPECT_EQ(console_of([&] {
              EXPECT_EQ(failure_of([&] { fetchBody(mkuri(peer.url()), no_hurry); }),
                        "user error (simpleHTTP [Left ErrorClosed])");
            }),
            "simpleHTTP: Left ErrorClosed while downloading " + peer.url() + "\n");
  EXPECT_THAT(peer.finish().at(0), AllOf(Not(HasSubstr("Cookie")), Not(HasSubstr("varnholt"))));
}

TEST(Download, HasATimeLimitButTheGameHasNone) {
  TestGame game;
  ScriptedPeer silent({falling_silent(), falling_silent()});
  const RequestContext context = context_for(game.url());
  const std::function<std::string()> fetches[] = {
      [&] { return httpRequestFollow({mkuri("/late")}, context).text; },
      [&] { return pipeRequest({{mkuri("/late")}}, context).at(0).text; }};
  for (const auto& fetch : fetches) {
    std::promise<void> arrived;
    std::promise<void> answered;
    game.serve("/late", [&](const PracticeGame::Request&) {
      arrived.set_value();
      answered.get_future().wait();
      return PracticeGame::Answer{"late"};
    });
    auto page = std::async(std::launch::async, fetch);
    arrived.get_future().wait();
    // The game is kept waiting for as long as the download waits, and then some.
    const auto download = [&] { simpleHTTP(mkuri(silent.url()), std::nullopt, {}, 300ms); };
    console_of([&] { EXPECT_THAT(failure_of(download), HasSubstr("no answer within 0.3s")); });
    answered.set_value();
    EXPECT_EQ(page.get(), "late");
  }
}

TEST(Connecting, FailsWithTheReasonAndLeavesNoSocketOpen) {
  const ReservedPort nobody;
  const std::ptrdiff_t descriptors = open_descriptors();
  EXPECT_EQ(failure_of([&] { openTCPConnection("localhost", nobody.number()); }),
            fmt::format("127.0.0.1:{}: connect: Connection refused", nobody.number()));
  // No name server is asked about a name that is not well-formed.
  EXPECT_EQ(failure_of([] { openTCPConnection("", 80); }),
            R"(user error (openTCPConnection: host lookup failure for ""))");
  EXPECT_THAT(failure_of([] { fetchBody(mkuri("http://127.0.0.1:65536/"), no_hurry); }),
              HasSubstr("no such port"));
  EXPECT_THAT(failure_of([] { fetchBody(mkuri("/relative"), no_hurry); }), HasSubstr("no host"));
  EXPECT_EQ(open_descriptors(), descriptors);
}

TEST(Connecting, OpensANewConnectionAtEveryRunOfAGetter) {
  ScriptedPeer peer({{""}, {http_answer("second")}});
  const Util::ConnectionGetter getter = newConnectionCache(Util::ServerUri(peer.url()));
  Stream first = getter();
  Stream second = getter();
  first.close();
  const Request request = make_request(mkuri(peer.url()), std::nullopt, {});
  ASSERT_TRUE(second.write(request_text(request)));
  EXPECT_EQ(read_response(second, request)->body, "second");
  second.close();
  EXPECT_THAT(peer.finish(), ElementsAre("", StartsWith("GET / HTTP/1.1\r\n")));
}

TEST(Login, IsPostedWithoutACookieAndNotFollowed) {
  ScriptedPeer peer({{http_answer(
      "moved", 302, "Set-Cookie: a=1\r\nX: 1\r\nlocation: b\r\nSet-Cookie: c=2\r\n")}});
  PageResult answer;
  EXPECT_EQ(console_of([&] {
              answer = postLogin(mkuri("/login.php"), {}, {"agent", mkuri(peer.url())});
            }),
            "posting login!\nset-cookie_single: a=***\n");
  EXPECT_EQ(answer.text, "moved");
  EXPECT_EQ(answer.uri.text(), peer.url() + "login.php");
  EXPECT_EQ(answer.headers,
            (Headers{{"Set-Cookie", "a=1"}, {"location", "b"}, {"Set-Cookie", "c=2"}}));
  EXPECT_THAT(peer.finish(),
              ElementsAre(AllOf(StartsWith("POST /login.php "), Not(HasSubstr("Cookie")),
                                EndsWith("Content-Length: 0\r\n\r\n"))));

  ScriptedPeer refusing({{http_answer("wrong password", 200, "X: 1\r\n")}});
  EXPECT_EQ(console_of([&] {
              answer = postLogin(mkuri("/login.php"), Fields{{"loginname", "Mira"}},
                                 {"agent", mkuri(refusing.url())});
            }),
            "posting login!\n");
  EXPECT_EQ(answer.text, "wrong password");
  EXPECT_THAT(answer.headers, IsEmpty());
}

TEST(Login, ByChallengeSendsADigestInPlaceOfThePassword) {
  TestGame game;
  const LoginTarget target{"agent", mkuri(game.url())};
  EXPECT_THAT(challengeLogin(target, "Mira", "secret").value(),
              MatchesRegex("PHPSESSID=.*; path=/"));
  EXPECT_EQ(game.take_requests().back().body,
            "loginname=Mira&challenge=c0ffee&response=" + Text::md5hex("secret:c0ffee") +
                "&secure=1&loggingin=Yup.");
  const std::string input = R"(<input type=hidden name=challenge value="c0ffee">)";
  for (const std::string& front_page : {std::string("no challenge here"), input + input}) {
    game.serve("/", front_page);
    EXPECT_ANY_THROW(challengeLogin(target, "Mira", "secret")) << front_page;
    EXPECT_THAT(game.take_paths(), ElementsAre("/")) << front_page;
  }
}

TEST(Mkuri, ReadsAReferenceAndEscapesNothing) {
  const Text::Uri pane = mkuri("/charpane.php");
  EXPECT_FALSE(pane.is_absolute());
  EXPECT_EQ(pane.path(), "/charpane.php");
  EXPECT_THAT(failure_of([] { mkuri("/main.php?a=b c"); }), HasSubstr("not a URI reference"));
}

}  // namespace
}  // namespace Qor::Http
