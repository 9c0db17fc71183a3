#pragma once

#include <cstdint>
#include <functional>

#include "Qor/Http/Sessions.h"
#include "VarnholtServer/Workers.h"

namespace VarnholtServer {

/// Serves browsers for the rest of the process's life. It ends only by throwing: when
/// `choose_port` does, or when the port cannot be listened on.
[[noreturn]] void runproxyserver(Handler page_handler, Handler fast_handler,
                                 const std::function<std::uint16_t()>& choose_port,
                                 const Qor::Http::GameServers& game_servers);

}  // namespace VarnholtServer
