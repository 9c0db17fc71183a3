// Which game server a request goes to, and which browser session it belongs to.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "Platform/Box.h"
#include "Qor/Util/Session.h"

namespace Qor::Http {

/// The built-in base URLs.
struct GameServers {
  std::string main;
  std::string development;
};

/// The sessions by Cookie header and base URL. The box is their lock; none is ever removed.
using SessionMap = std::map<std::pair<std::optional<std::string>, std::string>, Util::SessCT>;
using SessionRegistry = Platform::Box<SessionMap>;

/// What a request tells about its session.
struct SessionQuery {
  std::string user_agent;
  std::optional<std::string> cookie;
  std::optional<std::string> login_name;
  std::optional<std::string> stored_server;
  /// The request goes to the fast queue.
  bool fast;
};

/// Finds or makes the session's entry. The server is VARNHOLT_SERVER, else the development server
/// for its ten login names, else the stored one, else the main one. Opens no connection.
Util::SessionHandle newSessionConn(SessionQuery query, const GameServers& servers,
                                   SessionRegistry& session_registry);

}  // namespace Qor::Http
