#include <fmt/core.h>

#include "Qor/Http/Browser.h"
#include "Qor/Http/Response.h"
#include "Qor/Network.h"
#include "support/Socket.h"
#include "support/Test.h"

namespace Qor::Http {
namespace {

using Cases = std::vector<std::pair<std::string, std::string>>;

std::string headers_and_body(const auto& message) {
  std::string text;
  for (const auto& [name, value] : message.headers) text += fmt::format("|{}={}", name, value);
  return text + "|" + message.body;
}

void expect_requests(const Cases& cases) {
  for (const auto& [bytes, expected] : cases) {
    const auto request = receiveHTTP(FedStream(bytes).ours());
    EXPECT_EQ(request ? request->method + " " + request->uri.text() + headers_and_body(*request)
                      : Text::print(request.failure()),
              expected)
        << bytes;
  }
}

const Request post = make_request(mkuri("http://game/p"), Text::Fields{{"a", "1"}}, {});

void expect_answers(const Cases& cases) {
  for (const auto& [bytes, expected] : cases) {
    const auto answer = read_response(FedStream(bytes).ours(), post);
    EXPECT_EQ(
        answer ? fmt::format("{} {}{}", answer->status, answer->reason, headers_and_body(*answer))
               : Text::print(answer.failure()),
        expected)
        << bytes;
  }
}

TEST(BrowserRequest, IsReadLeniently) {
  expect_requests({
      {"\r\n\nGET /x.php?a[]=1 HTTP/1.1\r\nA:  1 \r\n\tmore\r\nno colon\r\nB:\r\n\r\nextra",
       "GET /x.php?a%5B%5D=1|A=1 more|B=|"},
      {"get /x HTTP/1.0 extra\nA: 1\n\n", "get /x|X-HTTP-Version=HTTP/1.0|A=1|"},
      {"PATCH /x", "PATCH /x|"},
      {"POST /x HTTP/1.1\r\n\r\nnot announced", "POST /x|"},
      {"POST / HTTP/1.1\r\ncontent-length: 3abc\r\n\r\na=1&b", "POST /|content-length=3abc|a=1"},
      {"POST /\r\nTransfer-Encoding: Chunked \r\n\r\n1;x\r\na\r\nA\r\n0123456789\r\n0\r\nT: "
       "1\r\n\r\n",
       "POST /|Transfer-Encoding=Chunked|Content-Length=11|T=1|a0123456789"},
  });
}

TEST(HeaderValues, HoldNoByteThatWouldEndALineWhereTheyAreWrittenAgain) {
  using namespace std::string_literals;
  expect_requests({
      {"GET / HTTP/1.1\r\nCookie: PHPSESSID=1\rInjected: 1\r\nUser-Agent: a\0b\r\n\r\n"s,
       "GET /|Cookie=PHPSESSID=1 Injected: 1|User-Agent=a b|"},
      {"GET / HTTP/1.0\0\r\nA: \r\r1\r\r\n\r\n"s, "GET /|X-HTTP-Version=HTTP/1.0 |A=1|"},
  });
  expect_answers({
      {"HTTP/1.1 302\r\nSet-Cookie: a=1\rLocation: http://elsewhere/\r\nContent-Length: 0\r\n\r\n",
       "302 |Set-Cookie=a=1 Location: http://elsewhere/|Content-Length=0|"},
  });
}

TEST(BrowserRequest, FailsWhenMalformedOrCut) {
  const std::string bad_line = "ErrorParse \"parseRequestHead Request command line parse failure: ";
  expect_requests({
      {"", "ErrorClosed"},
      {"\r\n\r\n", "ErrorClosed"},
      {"GET\r\n\r\n", bad_line + "GET\\r\\n\""},
      {"GET /a|b\n\n", bad_line + "GET /a|b\\n\""},
      {"POST /\nTransfer-Encoding: gzip\n\n",
       R"(ErrorParse "receiveHTTP Unknown Transfer-Encoding")"},
      {"POST /\nContent-Length: abc\n\n", R"(ErrorParse "unrecognized Content-Length value abc")"},
      {"POST /\nContent-Length: 999999999999999999\n\nshort", "ErrorClosed"},
      {"POST /\nTransfer-Encoding: chunked\n\n1\r\na\r\n", "ErrorClosed"},
  });
}

TEST(BrowserReply, IsWrittenWithNothingAdded) {
  FedStream browser("");
  EXPECT_TRUE(
      respondHTTP(browser.ours(), {200, "", {{"set-cookie", "a"}, {"x-own", "b"}}, "page"}));
  EXPECT_EQ(browser.written(), "HTTP/1.1 200 \r\nSet-Cookie: a\r\nx-own: b\r\n\r\npage");
}

TEST(GameAnswer, IsReadInEveryBodyMode) {
  expect_answers({
      {"\r\nHTTP/1.0 404 Not  Found\r\n\r\nto the\nend",
       "404 Not Found |X-HTTP-Version=HTTP/1.0|to the\nend"},
      {"HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nabHTTP", "200 |Content-Length=2|ab"},
      {"HTTP/1.1 200\nContent-Length: 9\nTransfer-Encoding: chunked\n\n2\r\nab\r\n\r\n\r\n",
       "200 |Content-Length=9|Transfer-Encoding=chunked|Content-Length=2|ab"},
      {"HTTP/1.1 200\r\nTransfer-Encoding: Chunked \r\n\r\n3\r\nabc\r\n0\r\nT: 1\r\n\r\n",
       "200 |Transfer-Encoding=Chunked|Content-Length=3|T=1|abc"},
      {"HTTP/1.1 200\r\nContent-Length: 2abc\r\n\r\nabc", "200 |Content-Length=2abc|ab"},
      {"HTTP/1.1 200\r\nTransfer-Encoding: chunked\r\n\r\n 3\r\nabc\r\n\r\n",
       "200 |Transfer-Encoding=chunked|Content-Length=0|"},
      {"HTTP/1.1 103 Early\r\n\r\nHTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n\r\nab",
       "200 OK |ab"},
  });
}

TEST(GameAnswer, HasNoBodyForSomeStatusesWhateverItsHeadersSay) {
  Cases cases;
  for (const int status : {101, 204, 205, 304, 305}) {
    cases.emplace_back(fmt::format("HTTP/1.1 {}\r\nContent-Length: 2\r\n\r\nab", status),
                       fmt::format("{} |Content-Length=2|", status));
  }
  expect_answers(cases);
}

TEST(GameAnswer, FailsWhenMalformedOrCut) {
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
  expect_answers({
      {"", "ErrorClosed"},
      {"hello\n", R"(ErrorParse "parseResponseHead Response status line parse failure: hello\n")"},
      {"HTTP/1.1 600 X\r\n\r\n",
       R"(ErrorParse "Invalid response: Response code 600 not recognised")"},
      {ok + "Transfer-Encoding: gzip\r\n\r\n",
       R"(ErrorParse "sendHTTP Unknown Transfer-Encoding")"},
      {ok + "Content-Length: -1\r\n\r\n", R"(ErrorParse "unrecognized content-length value -1")"},
      {chunked + "10000000000000000\r\n",
       R"(ErrorParse "unrecognized chunk size 10000000000000000")"},
      {ok + "Content-Le", "ErrorClosed"},
      {"HTTP/1.1 302\r\nContent-Length: 0\r\nLocation: /mai", "ErrorClosed"},
      {ok + "Content-Length: 5\r\n\r\nabcd", "ErrorClosed"},
      {chunked + "5\r\nabcd", "ErrorClosed"},
      {chunked + "2\r\nab\r\n", "ErrorClosed"},
      {chunked + "2\r\nab\r\n0", "ErrorClosed"},
  });
}

TEST(GameAnswer, CanAskForTheBodyOrForTheRequestAgain) {
  const std::string go_on = "HTTP/1.1 100\r\n\r\n";
  FedStream waiting(go_on + go_on + "HTTP/1.1 204\r\n\r\n");
  EXPECT_EQ(switchResponse(waiting.ours(), false, getResponseHead(waiting.ours()), post)->status,
            204);
  EXPECT_EQ(waiting.written(), "a=1");

  const std::string again = "HTTP/1.1 417\r\n\r\n";
  FedStream stubborn(again + again + again + again);
  EXPECT_EQ(read_response(stubborn.ours(), post).failure().kind, ConnectionFailure::ErrorMisc);
  EXPECT_EQ(stubborn.written(), request_text(post) + request_text(post) + request_text(post));
}

}  // namespace
}  // namespace Qor::Http
