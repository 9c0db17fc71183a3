/*
 * Chooses the base URL for a request and finds the session that belongs to it. The cookie and the
 * URL together form the key, so one cookie used on two servers has two sessions. The registry is
 * held only while the entry is found or made; the work after that uses a copy.
 */
#include "Qor/Http/Sessions.h"

#include "Platform/Environment.h"
#include "Qor/Http/ServerConnection.h"
#include "Text/Strings.h"

namespace Qor::Http {
namespace {

bool is_development_login(std::string_view name) {
  // Matches the numbers 1 to 10 in any case: "plimsey10" does, "Plimsey11" and "Plimsey01" do not.
  for (int number = 1; number <= 10; ++number) {
    if (Text::equal_ignoring_case(name, "Plimsey" + std::to_string(number))) return true;
  }
  return false;
}

std::string choose_base_url(const SessionQuery& query, const GameServers& servers) {
  if (auto chosen = Platform::getEnvVar("VARNHOLT_SERVER")) return std::move(*chosen);
  if (query.login_name && is_development_login(*query.login_name)) return servers.development;
  return query.stored_server.value_or(servers.main);
}

}  // namespace

Util::SessionHandle newSessionConn(SessionQuery query, const GameServers& servers,
                                   SessionRegistry& session_registry) {
  // Takes a copy of the cookie, as the query's own is moved into the handle at the end.
  const SessionMap::key_type key(query.cookie, choose_base_url(query, servers));
  const Util::ServerUri server(key.second);
  Util::SessCT entry = session_registry.borrow([&](SessionMap& sessions) {
    if (!sessions.contains(key)) {
      sessions.emplace(key,
                       Util::SessCT{newConnectionCache(server), newConnectionCache(server), {}});
    }
    return sessions.at(key);
  });
  return {std::move(query.cookie), std::move(query.user_agent), server,
          std::move(query.fast ? entry.sessFastConnection : entry.sessMainConnection),
          std::move(entry.sessData)};
}

}  // namespace Qor::Http
