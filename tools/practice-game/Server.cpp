/*
 * Serves HTTP with blocking calls, on one thread that accepts and one more for each connection.
 * Beast reads a request, which becomes a plain Request for the handler, and the Answer is written
 * before the next request is read. Handlers of several connections can run at once, so they must
 * guard what they share. Blocked threads are woken by shutting down their sockets.
 */
#include "practice-game/Server.h"

#include <boost/algorithm/string/split.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <charconv>
#include <future>
#include <list>
#include <thread>

namespace PracticeGame {
namespace {

namespace http = boost::beast::http;
using boost::asio::ip::tcp;

std::string decode(std::string_view text) {
  std::string decoded;
  for (std::size_t at = 0; at < text.size(); ++at) {
    unsigned char code = text[at] == '+' ? ' ' : text[at];
    // An escape cut short by the end of the text, as in "a%4", stays as it stands.
    if (code == '%' && at + 2 < text.size()) {
      std::from_chars(&text[at + 1], &text[at + 2] + 1, code, 16);
      at += 2;
    }
    decoded += static_cast<char>(code);
  }
  return decoded;
}

void add_fields(Request& request, const std::string& form) {
  std::vector<std::string> pairs;
  // Splitting comes before decoding, so that an encoded "%26" stays within its value.
  for (const std::string& pair : boost::split(pairs, form, [](char c) { return c == '&'; })) {
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) continue;
    // The first of two equal names wins, so a field of the query hides that of the body.
    request.fields.emplace(decode(pair.substr(0, equals)), decode(pair.substr(equals + 1)));
  }
}

Request from_beast(const http::request<http::string_body>& message) {
  const std::string target(message.target());
  // For "/a?b=1" this is 2. Without a "?" it is the size, so the path is the whole target and the
  // query is empty.
  const std::size_t query = std::min(target.find('?'), target.size());
  Request request{.method = std::string(message.method_string()),
                  .target = target,
                  .path = target.substr(0, query),
                  .cookie = std::string(message[http::field::cookie]),
                  .user_agent = std::string(message[http::field::user_agent]),
                  .body = message.body(),
                  .fields = {}};
  add_fields(request, target.substr(std::min(query + 1, target.size())) + "&" + request.body);
  return request;
}

http::response<http::string_body> to_beast(Answer answer, bool keep_alive) {
  http::response<http::string_body> message;
  message.result(answer.status);
  message.set(http::field::content_type, "text/html; charset=UTF-8");
  if (!answer.set_cookie.empty()) message.set(http::field::set_cookie, answer.set_cookie);
  if (!answer.location.empty()) message.set(http::field::location, answer.location);
  message.keep_alive(keep_alive);
  message.body() = std::move(answer.body);
  // Sets the Content-Length from the body, which must be in place by now.
  message.prepare_payload();
  return message;
}

void converse(tcp::socket& socket, const Handler& handler) {
  boost::beast::flat_buffer buffer;
  boost::system::error_code error;
  for (bool open = true; open && !error;) {
    http::request<http::string_body> message;
    http::read(socket, buffer, message, error);
    open = message.keep_alive();
    if (!error) http::write(socket, to_beast(handler(from_beast(message)), open), error);
  }
  ::shutdown(socket.native_handle(), SHUT_RDWR);
}

}  // namespace

class Server::Impl {
 public:
  Impl(std::uint16_t port, Handler handler)
      : handler_(std::move(handler)),
        acceptor_(context_, {boost::asio::ip::address_v4::loopback(), port}),
        accepting_([this] { accept_until_shut_down(); }) {}

  ~Impl() {
    ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
    // Once the thread has ended, nothing else changes the list, so walking it needs no lock.
    accepting_.join();
    for (Connection& open : connections_) ::shutdown(open.socket.native_handle(), SHUT_RDWR);
  }

  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

 private:
  struct Connection {
    tcp::socket socket;
    // Comes from std::async, so destroying it waits for the thread. It must stay below the socket,
    // to be destroyed before it.
    std::future<void> served = {};
  };

  void accept_until_shut_down() {
    for (boost::system::error_code error;;) {
      tcp::socket socket = acceptor_.accept(error);
      if (error) return;
      connections_.remove_if([](const Connection& connection) {
        return connection.served.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
      });
      Connection& added = connections_.emplace_back(Connection{std::move(socket)});
      added.served = std::async(std::launch::async, [&] { converse(added.socket, handler_); });
    }
  }

  Handler handler_;
  boost::asio::io_context context_;
  tcp::acceptor acceptor_;
  // A list, because the threads hold references to its elements while others are added and
  // removed.
  std::list<Connection> connections_;
  // Must stay last, so that the thread starts after all that it uses.
  std::thread accepting_;
};

Server::Server(std::uint16_t port, Handler handler)
    : impl_(std::make_unique<Impl>(port, std::move(handler))) {}

Server::~Server() = default;

std::uint16_t Server::port() const { return impl_->port(); }

}  // namespace PracticeGame
