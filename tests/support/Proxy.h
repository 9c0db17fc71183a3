#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "support/Sandbox.h"
#include "support/Socket.h"

namespace Support {

/// Puts the real program and the starter scripts into the sandbox. Its data cache counts as fresh,
/// so that it never turns to the addresses of the build.
void install_varnholt(const Sandbox& sandbox);

/// That program, running.
class Proxy {
 public:
  struct Options {
    std::string server;
    /// The value of VARNHOLT_PORT, when it is not just to name port().
    std::optional<std::string> port = {};
    /// Nobody reads its console.
    bool console_closed = false;
  };

  Proxy(const Sandbox& sandbox, const Options& options);
  Proxy(const Proxy&) = delete;
  ~Proxy() { stop(SIGKILL); }

  std::uint16_t port() const { return port_.number(); }

  /// Waits until the console shows `text` that often; false when the program ends before.
  bool await_console(const std::string& text, int times = 1);

  /// Standard output and standard error so far. Whole only after the program has ended.
  std::string console();

  /// The exit status, or 128 and the number of the signal that ended it.
  int await_exit();
  int stop(int signal = SIGINT);

  void limit(decltype(RLIMIT_NOFILE) resource, rlim_t value) const;

  /// A figure of /proc/<pid>/status, such as "VmRSS" in kB.
  long status_figure(const std::string& name) const;
  std::size_t open_descriptors() const;

 private:
  void collect_console(const Platform::Descriptor& pipe);

  ReservedPort port_;
  pid_t pid_ = 0;
  std::optional<int> exit_status_;
  std::mutex mutex_;
  std::condition_variable console_changed_;
  std::string console_;
  bool console_ended_ = false;
  std::thread collecting_;
};

int count_of(std::string_view text, std::string_view part);

}  // namespace Support
