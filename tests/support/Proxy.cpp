/*
 * Installs the real program in a sandbox, runs it as a child process and lets a test watch, limit
 * and end it. The constructor spawns the child with both of its outputs on one pipe, and a thread
 * gathers what arrives under the mutex and wakes whoever waits for a text. The exit status is
 * reaped once and then kept, and the destructor kills and reaps through the same path.
 */
#include "support/Proxy.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "Platform/Failure.h"
#include "Platform/Files.h"
#include "Qor/Util/Version.h"
#include "Text/Print.h"
#include "support/Memory.h"

namespace Support {
namespace {

namespace fs = std::filesystem;
using Platform::Descriptor;

pid_t start(std::string program, std::vector<std::string> variables, const Descriptor& output) {
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  // The given variables precede the inherited ones, so a lookup that takes the first match, as
  // getenv does, finds ours where a name occurs twice.
  for (char** inherited = environ; *inherited; ++inherited) environment.push_back(*inherited);
  environment.push_back(nullptr);
  char* const arguments[] = {program.data(), nullptr};

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, output.number(), STDOUT_FILENO);
  ::posix_spawn_file_actions_adddup2(&actions, output.number(), STDERR_FILENO);
  ::posix_spawn_file_actions_addchdir_np(&actions, "/");
  pid_t pid = 0;
  const int error =
      ::posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments, environment.data());
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw Platform::IoFailure(program, "start", error);
  return pid;
}

}  // namespace

void install_varnholt(const Sandbox& sandbox) {
  fs::create_directory(sandbox.root() / "bin");
  fs::copy(VARNHOLT_PROGRAM, sandbox.root() / "bin/varnholt");
  fs::copy(SOURCE_DIRECTORY "/Resources/scripts", sandbox.root() / "Resources/scripts");
  write_file(sandbox.root() / "Resources/cache/data/last_update",
             Text::print(std::pair(Qor::Util::version_string, Platform::current_time())));
}

Proxy::Proxy(const Sandbox& sandbox, const Options& options) {
  int ends[2];
  // Both ends close on exec; the child keeps just the duplicates on its standard output and error.
  if (::pipe2(ends, O_CLOEXEC) != 0) throw Platform::IoFailure("pipe", "create", errno);
  Descriptor reading(ends[0]);
  // Our copy of this end must go when the constructor returns, or the pipe would never report its
  // end.
  const Descriptor writing(ends[1]);
  if (options.console_closed) reading = Descriptor();
  pid_ = start(sandbox.root() / "bin/varnholt",
               {"VARNHOLT_SERVER=" + options.server,
                "VARNHOLT_PORT=" + options.port.value_or(std::to_string(port()))},
               writing);
  collecting_ = std::thread([this, pipe = std::move(reading)] { collect_console(pipe); });
}

void Proxy::collect_console(const Descriptor& pipe) {
  for (bool ended = false; !ended; console_changed_.notify_all()) {
    char buffer[4096];
    const ssize_t count = ::read(pipe.number(), buffer, sizeof buffer);
    const std::lock_guard lock(mutex_);
    if (count > 0) console_.append(buffer, count);
    // Zero is the end of the pipe, a negative count a failed read, as with a closed console.
    // Waiters are still notified once more before the loop ends.
    ended = console_ended_ = count <= 0;
  }
}

bool Proxy::await_console(const std::string& text, int times) {
  std::unique_lock lock(mutex_);
  const auto shown = [&] { return count_of(console_, text) >= times; };
  // The end of the console wakes it too, so a text that never comes gives false and not a hang.
  console_changed_.wait(lock, [&] { return shown() || console_ended_; });
  return shown();
}

std::string Proxy::console() {
  const std::lock_guard lock(mutex_);
  return console_;
}

int Proxy::await_exit() {
  if (!exit_status_) {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // A child ended by SIGKILL, which is signal 9, gives 137.
    exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    collecting_.join();
  }
  return *exit_status_;
}

int Proxy::stop(int signal) {
  // A reaped pid may already belong to another process, so nothing is signalled after that.
  if (!exit_status_) ::kill(pid_, signal);
  return await_exit();
}

void Proxy::limit(decltype(RLIMIT_NOFILE) resource, rlim_t value) const {
  rlimit limits{};
  ::prlimit(pid_, resource, nullptr, &limits);
  // Moves the soft limit alone, and no higher than the hard one.
  limits.rlim_cur = std::min(value, limits.rlim_max);
  if (::prlimit(pid_, resource, &limits, nullptr) != 0) {
    throw Platform::IoFailure("limit", "set", errno);
  }
}

long Proxy::status_figure(const std::string& name) const {
  return Support::status_figure(std::to_string(pid_), name);
}

std::size_t Proxy::open_descriptors() const {
  return Platform::list_directory("/proc/" + std::to_string(pid_) + "/fd").size();
}

int count_of(std::string_view text, std::string_view part) {
  int count = 0;
  // The search resumes one character on, so overlapping matches count: "aa" occurs twice in "aaa".
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace Support
