/*
 * Serves the practice game to a test and hands out connection records that lead to it. Each
 * request passes through answer(), which notes it and then asks the replacement for its path, if
 * there is one, or else the game. The mutex guards notes and replacements, since requests can come
 * in while the test reads or changes them.
 */
#include "support/TestGame.h"

#include "Qor/Api.h"
#include "Qor/Command.h"
#include "Qor/Http/ServerConnection.h"
#include "Qor/Network.h"
#include "support/Socket.h"

namespace Support {
namespace {

using namespace Qor::Util;
using PracticeGame::Answer;
using PracticeGame::Request;

std::vector<PageResult> fetch_pages(const ConnRefT& conn, const std::vector<PageRequest>& pages) {
  return Qor::pipeRequest(pages, {conn.connCookie, conn.connUserAgent, conn.connServerUri.get(),
                                  conn.connGetConnection});
}

PageOutcome fetch_page(const ConnRefT& conn, const PageRequest& page) {
  // A single page goes as a pipeline of one; at() throws if no result came back.
  return Page(fetch_pages(conn, {page}).at(0));
}

}  // namespace

// server_ is declared last, so what answer() uses exists before the first request and until the
// server is gone.
TestGame::TestGame() : server_(0, [this](const Request& request) { return answer(request); }) {}

std::string TestGame::url() const { return ReservedPort::loopback_url(port()); }

HardcodedGameStuff::DataSources TestGame::data_sources() const {
  // url() ends in a slash, so these give paths such as /upstream/src/encounters.txt, which the
  // practice game's data_source() knows.
  return {url() + "upstream/src/data/", url() + "upstream/src/encounters.txt", url(), url(),
          std::chrono::minutes(1)};
}

void TestGame::serve(const std::string& path, PracticeGame::Handler handler) {
  const std::lock_guard lock(mutex_);
  replaced_[path] = std::move(handler);
}

void TestGame::serve(const std::string& path, const std::string& body, unsigned status) {
  serve(path, [=](const Request&) { return Answer{body, status}; });
}

void TestGame::redirect(const std::string& path, const std::string& location) {
  serve(path, [=](const Request&) { return Answer{"", 302, location}; });
}

// An empty handler counts as none in answer(), so the game replies again.
void TestGame::restore(const std::string& path) { serve(path, PracticeGame::Handler()); }

std::vector<Request> TestGame::take_requests() {
  const std::lock_guard lock(mutex_);
  return std::exchange(requests_, {});
}

std::vector<std::string> TestGame::take_paths() {
  std::vector<std::string> paths;
  for (const Request& request : take_requests()) paths.push_back(request.path);
  return paths;
}

ConnRefT TestGame::connect(std::optional<std::string> cookie) const {
  const ServerUri server(url());
  return {.connCookie = std::move(cookie),
          .connUserAgent = "tester",
          .connServerUri = server,
          .connGetConnection = Qor::Http::newConnectionCache(server),
          .connProcessPage = fetch_page,
          .connFetchPages = fetch_pages,
          .connFetchPagesRaw = fetch_pages,
          .connStateRef = std::make_shared<State::StateMaps>(),
          .connApiStatus = Qor::fetchApiStatus,
          .connSessionData = {}};
}

ConnRefT TestGame::log_in(const std::string& name) {
  const ConnRefT conn = connect(Qor::challengeLogin({"tester", Qor::mkuri(url())}, name, "secret"));
  // Empties the notes, so that a test finds just the requests it causes afterwards.
  take_requests();
  return conn;
}

ConnRefT TestGame::play(const std::string& name) {
  const ConnRefT conn = log_in(name);
  *conn.connStateRef = Qor::loadStoredState(conn);
  take_requests();
  return conn;
}

Answer TestGame::answer(const Request& request) {
  std::unique_lock lock(mutex_);
  requests_.push_back(request);
  // Copied under the lock but called after it is released, so a handler may itself call serve()
  // and a slow one holds up nobody else. For a path without a replacement, operator[] adds an
  // empty handler.
  const PracticeGame::Handler replacement = replaced_[request.path];
  lock.unlock();
  return replacement ? replacement(request) : game_.answer(request);
}

}  // namespace Support
