/*
 * Opens the port, starts the two workers and then accepts browsers on the calling thread. Each
 * accepted socket gets its own thread, which meets the workers only through the shared
 * Switchboard. A failed accept or thread start is printed and the loop goes on.
 */
#include "VarnholtServer/Server.h"

#include <fmt/core.h>

#include <thread>

#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Platform/Process.h"
#include "Platform/Socket.h"
#include "Platform/Thread.h"
#include "VarnholtServer/Connection.h"

namespace VarnholtServer {
namespace {

using namespace std::chrono_literals;
using Platform::IoFailure;
using SharedSwitchboard = std::shared_ptr<Switchboard>;

void report(const IoFailure& failure) {
  Logging::console_line(fmt::format("proxyError IO: {}", failure.what()));
}

/// Waits out a spell of failing accepts, such as a lack of descriptors, and tells of it once.
class Shortage {
 public:
  void endure(const IoFailure& failure) {
    const auto now = std::chrono::steady_clock::now();
    // The end starts at the clock's epoch, so the first failure is told. Each failure moves it on:
    // those at 0, 20 and 40 ms give one line, and the next line needs 60 s without a failure.
    if (now >= spell_ends_) report(failure);
    spell_ends_ = now + 60s;
    // Without a pause the loop would spin while accepts keep failing.
    std::this_thread::sleep_for(20ms);
  }

 private:
  std::chrono::steady_clock::time_point spell_ends_;
};

void start_connection_thread(Platform::Descriptor socket, const SharedSwitchboard& switchboard) {
  try {
    Platform::spawn([socket = std::move(socket), switchboard]() mutable {
      handle_connection({std::move(socket), "???"}, *switchboard);
    });
  } catch (const IoFailure& failure) {
    // Only this one connection is lost.
    report(failure);
  }
}

[[noreturn]] void accept_loop(Platform::Listener& listener, const SharedSwitchboard& switchboard) {
  for (Shortage shortage;;) {
    if (auto socket = listener.accept()) {
      start_connection_thread(std::move(*socket), switchboard);
    } else {
      shortage.endure(socket.failure());
    }
  }
}

}  // namespace

void runproxyserver(Handler page_handler, Handler fast_handler,
                    const std::function<std::uint16_t()>& choose_port,
                    const Qor::Http::GameServers& game_servers) {
  Logging::log_debug_msg("runproxyserver");
  // This comes before the workers, so that a throw from here leaves no threads running.
  Platform::Listener listener(choose_port());
  Platform::platform_server_hook();

  // Each thread holds its own share, so the queues last as long as any thread that uses them.
  const auto switchboard = std::make_shared<Switchboard>(game_servers);
  Platform::spawn([switchboard, handler = std::move(page_handler)] {
    run_sequential_worker(switchboard->request_queue.mseq, handler);
  });
  Platform::spawn([switchboard, handler = std::move(fast_handler)] {
    run_fast_worker(switchboard->request_queue.msw, handler);
  });
  accept_loop(listener, switchboard);
}

}  // namespace VarnholtServer
