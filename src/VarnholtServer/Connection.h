// The life of one browser connection: one request is read, queued and answered.
#pragma once

#include <optional>
#include <string>

#include "Qor/Http/Sessions.h"
#include "VarnholtServer/Workers.h"

namespace VarnholtServer {

/// What the connection threads share with each other and with the workers.
struct Switchboard {
  explicit Switchboard(Qor::Http::GameServers servers) : game_servers(std::move(servers)) {}

  const Qor::Http::GameServers game_servers;
  RequestQueue request_queue;
  Qor::Http::SessionRegistry session_registry{Qor::Http::SessionMap()};
};

/// Prints every failure, and throws again those that are not of input or output.
void handle_connection(Platform::Stream connection, Switchboard& switchboard);

/// Several leading slashes count as one, not as the start of a host name.
Text::Uri parse_request_uri(const Qor::Http::Request& request);

/// Any body is a form, whatever the method and the headers say.
Text::FormFields request_form_params(const Qor::Http::Request& request);

/// The icon and chat, but for the notes that go into the turn log.
bool is_fast_request(const Text::Uri& uri);

std::string build_user_agent(const Qor::Http::Request& request);

}  // namespace VarnholtServer
