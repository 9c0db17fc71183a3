/*
 * Takes one browser connection from reading the request to closing the stream. The connection's
 * thread builds the session, puts the request into the fast or the sequential slot and then blocks
 * on a reply box until a worker fills it. The small functions at the end decide what the request
 * means: its URI, its form, its queue and the user agent sent on.
 */
#include "VarnholtServer/Connection.h"

#include <fmt/core.h>

#include "LogParser/ChatNote.h"
#include "Logging/Console.h"
#include "Platform/Failure.h"
#include "Platform/Process.h"
#include "Qor/Command.h"
#include "Qor/Http/Browser.h"
#include "Qor/Network.h"
#include "Qor/Util/Version.h"

namespace VarnholtServer {
namespace {

using Logging::console_line;
using Qor::Http::Request;
using Qor::Util::PageRequest;
using OptionalText = std::optional<std::string>;

/// A session file that cannot be read must not keep the browser from logging in again.
/// The page handler meets it too, and tells of it.
OptionalText stored_value(std::string_view key, const OptionalText& cookie) {
  try {
    return Qor::getSessionValue(key, cookie);
  } catch (const Platform::IoFailure& failure) {
    if (failure.is_shortage()) throw;  // Going on could send the cookie to the wrong server.
    return std::nullopt;
  } catch (const Platform::ProgramFailure&) {
    return std::nullopt;
  }
}

// A posted login names its character in the form, and a form without that field gives no name.
// Everything else, a login page without a form included, goes by what is stored for the cookie.
OptionalText login_name(const PageRequest& page, const OptionalText& cookie) {
  if (page.uri.path() != "/login.php" || !page.fields) return stored_value("character", cookie);
  return OptionalText(Text::find_field(*page.fields, "loginname"));
}

Response await_reply(const Request& request, Switchboard& switchboard) {
  PageRequest page{parse_request_uri(request), request_form_params(request)};
  const OptionalText cookie(find_header(request.headers, "Cookie"));
  // Decided here because `page` is moved away when the request is queued.
  const bool fast = is_fast_request(page.uri);
  Qor::Util::SessionHandle session =
      Qor::Http::newSessionConn({build_user_agent(request), cookie, login_name(page, cookie),
                                 stored_value("server", cookie), fast},
                                switchboard.game_servers, switchboard.session_registry);
  // Chat loads no state, so after a restart only this keeps the hash out of what it logs.
  if (const auto pwd = stored_value("pwd", cookie)) Logging::conceal(*pwd);

  // Shared with the queued request, so the box lasts until both this thread and the worker are
  // done with it.
  const auto reply = std::make_shared<Platform::Box<Response>>();
  (fast ? switchboard.request_queue.msw : switchboard.request_queue.mseq)
      .put({std::move(page), std::move(session), reply});
  return reply->take();
}

}  // namespace

void handle_connection(Platform::Stream connection, Switchboard& switchboard) {
  try {
    if (const auto request = Qor::Http::receiveHTTP(connection)) {
      // The outcome of sending is dropped on purpose: the connection is closed next in either
      // case.
      std::ignore = Qor::Http::respondHTTP(connection, await_reply(*request, switchboard));
    } else {
      console_line("recverror " + Text::print(request.failure()));
    }
    Qor::Http::closeConn(connection);
  } catch (const Platform::IoFailure& failure) {
    console_line(fmt::format("proxyError IO: {}", failure.what()));
  } catch (const std::exception& failure) {
    console_line(fmt::format("proxyError Some: {}", failure.what()));
    // The new exception carries only the masked text, and the type of the first one is lost.
    throw Platform::ProgramFailure(Logging::masked(failure.what()));
  }
}

Text::Uri parse_request_uri(const Request& request) {
  const std::string printed = Text::print(request.uri);
  // A view into `printed`, which must therefore stay alive until the URI is made. The loop keeps
  // the last slash: "///a" becomes "/a".
  std::string_view text = printed;
  while (text.starts_with("//")) text.remove_prefix(1);
  return Qor::mkuri(text);
}

Text::FormFields request_form_params(const Request& request) {
  // No body means no form, not an empty one; login_name tells the two apart.
  if (request.body.empty()) return std::nullopt;
  return Text::decode_form(request.body);
}

bool is_fast_request(const Text::Uri& uri) {
  // The paths must match exactly, while a query makes no difference to the first two. A submitted
  // line that is a chat command goes to the sequential queue.
  return uri.path() == "/favicon.ico" || uri.path() == "/newchatmessages.php" ||
         (uri.path() == "/submitnewchat.php" && !LogParser::is_chat_command(uri));
}

std::string build_user_agent(const Request& request) {
  std::string agent = fmt::format("{} ({})", Qor::Util::version_string, Platform::platform_name);
  if (const auto browser = find_header(request.headers, "User-Agent")) {
    agent.append(" ").append(*browser);
  }
  return agent;
}

}  // namespace VarnholtServer
