/*
 * Checks how the proxy reads a browser's request and which game server it picks for it. The first
 * tests call the parsing functions directly on requests built in memory. The fixture runs
 * handle_connection on a second thread and plays the page queue itself: it takes the queued
 * request, answers it, and reads the chosen server from the session that came along.
 */
#include <atomic>
#include <thread>

#include "Qor/Command.h"
#include "Qor/Network.h"
#include "Qor/Util/Version.h"
#include "State/MapFiles.h"
#include "VarnholtServer/Connection.h"
#include "support/Socket.h"
#include "support/Test.h"

namespace VarnholtServer {
namespace {

Qor::Http::Request request(std::string_view target, Qor::Util::Headers headers = {},
                           std::string body = {}, std::string method = "GET") {
  return {Qor::mkuri(target), std::move(method), std::move(headers), std::move(body)};
}

TEST(RequestUri, TakesLeadingSlashesForOneAndKeepsTheRest) {
  // By the general rules for addresses, //main.php would name a host and have an empty path, so
  // the leading slashes have to be reduced to one first.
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
  // Neither GET nor text/plain keeps the body from being decoded, and the repeated a stays in
  // order; a POST without a body gives nullopt.
  const Text::FormFields expected = Text::Fields{{"a", "1 2"}, {"b", ""}, {"a", "3"}};
  EXPECT_EQ(request_form_params(request("/p", {}, "a=1+2&b=&a=3")), expected);
  EXPECT_EQ(
      request_form_params(request("/p", {{"Content-Type", "text/plain"}}, "a=1+2&b=&a=3", "PUT")),
      expected);
}

TEST(FastRequest, IsTheIconOrChatButNotANote) {
  // The path has to match exactly, case included. For a chat message graf decides too: /addnote
  // and /log are not fast, /logout is.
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
  // Header names match in any case, and the first of two wins.
  EXPECT_EQ(build_user_agent(request("/", {{"user-agent", "First/1"}, {"User-Agent", "Second"}})),
            ours + " First/1");
}

class ConnectionThread : public InSandbox {
 protected:
  ConnectionThread() {
    // No server is stored here, so the character has to lead to the dev server, though it is
    // written in capitals.
    store_session("dev", {{"character", "PLIMSEY3"}});
    store_session("mira", {{"character", "Mira"}, {"server", "http://stored/"}});
    write_file(state_path(session_file("bad")), "damaged");
  }

  /// The host of the game server that the page queue is given the request for.
  std::string server_of(const std::string& request_text) {
    FedStream browser(request_text);
    std::atomic<bool> queued = false;
    std::thread connection([&] {
      try {
        handle_connection(std::move(browser.ours()), switchboard_);
      } catch (const std::exception&) {  // Printed already.
      }
      // So that a request that never reaches the queue fails the test instead of stopping it.
      if (!queued) {
        switchboard_.request_queue.mseq.put(
            {{Qor::mkuri("/")}, nowhere_, std::make_shared<Platform::Box<Response>>()});
      }
    });
    const QueuedRequest taken = switchboard_.request_queue.mseq.take();
    // Set before the reply is put: the reply lets the connection thread go on, and if it then read
    // false it would queue a second request, which a later call would take.
    queued = true;
    taken.reply->put(make_response("answered"));
    // Once joined, the thread has finished writing, so the answer can be read.
    connection.join();
    EXPECT_THAT(browser.written(), EndsWith("\r\n\r\nanswered")) << request_text;
    return std::string(taken.session.server_uri.get().host());
  }

 private:
  static std::string session_file(const std::string& id) {
    return State::map_file_name({"session", *Qor::getSessionKey("PHPSESSID=" + id)});
  }
  static void store_session(const std::string& id, const Text::Map& map) {
    State::write_map_file(session_file(id), map);
  }

  ScopedVariable no_server_{"VARNHOLT_SERVER", std::nullopt};
  Switchboard switchboard_{{"http://main/", "http://dev/"}};
  Qor::Util::SessionHandle nowhere_{{}, "", Qor::Util::ServerUri("http://unqueued/"), {}, {}};
};

std::string request_text(const std::string& line, const std::string& id, const std::string& body) {
  return line + " HTTP/1.1\r\nCookie: PHPSESSID=" + id +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST_F(ConnectionThread, ChoosesTheServerByTheLoginNameOnlyWhileLoggingIn) {
  // The first loginname of a POST to /login.php decides, in any case; without one the answer is
  // main, even for the session of a dev character. The other requests follow the session: its
  // stored server, else its character, and main if its file is damaged.
  const std::array<std::string, 4> cases[] = {
      {"POST /login.php", "mira", "password=&loginname=Plimsey3", "dev"},
      {"POST //login.php?x=1", "mira", "loginname=plimsey3&loginname=Mira", "dev"},
      {"GET /login.php", "dev", "", "dev"},
      {"GET /login.php", "mira", "", "stored"},
      {"POST /login.php", "dev", "password=", "main"},
      {"POST /main.php", "mira", "loginname=Plimsey3", "stored"},
      {"POST /main.php", "dev", "loginname=Mira", "dev"},
      {"POST /login.php", "bad", "loginname=Mira", "main"},
      {"GET /main.php", "bad", "", "main"}};
  for (const auto& [line, id, body, host] : cases) {
    EXPECT_EQ(server_of(request_text(line, id, body)), host) << line << " " << id << " " << body;
  }
}

}  // namespace
}  // namespace VarnholtServer
