// What belongs to one browser session, from its first request until the process ends.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Cell.h"
#include "Platform/Clock.h"
#include "Platform/Stream.h"
#include "Text/Uri.h"

namespace Qor::Util {

using ServerConnection = Platform::Stream;

/// Opens a new connection to the game at every call. Any thread may call it.
using ConnectionGetter = std::function<ServerConnection()>;

/// A game server's base URL. One that is unusable fails the fetches that need it, not the session.
class ServerUri {
 public:
  explicit ServerUri(std::string base_url);

  /// Throws ProgramFailure unless the URL is absolute and names a host.
  const Text::Uri& get() const;

 private:
  std::string base_url_;
  std::optional<Text::Uri> uri_;
};

/// Copies share their cells.
struct SessDataT {
  /// The status text as it was after the last page.
  Platform::Cell<std::string> sessApiStatusCache;
  Platform::Cell<Platform::UtcTime> sessLastRetrieval;
};

/// A session's entry in the registry.
struct SessCT {
  ConnectionGetter sessFastConnection;
  ConnectionGetter sessMainConnection;
  SessDataT sessData;
};

/// One request's view of its session.
struct SessionHandle {
  std::optional<std::string> cookie;
  std::string user_agent;
  ServerUri server_uri;
  ConnectionGetter get_connection;
  SessDataT data;
};

}  // namespace Qor::Util
