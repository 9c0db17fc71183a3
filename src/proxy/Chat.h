#pragma once

#include "proxy/Request.h"

namespace proxy {

/// The handler of the fast queue: no state, no logs, and chat.lua only over the poll for messages.
/// When the script fails, the answer passes as it is.
Response chat_handler(const PageRequest& request, const SessionHandle& session);

/// A chat line on the page queue. A note goes into the turn log and not to the game.
Response handle_chat_command(const Request& request);

}  // namespace proxy
