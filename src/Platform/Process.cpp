#include "Platform/Process.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "Platform/Failure.h"
#include "Platform/Thread.h"

namespace Platform {
namespace {

struct ExitGate {
  std::mutex mutex;
  std::condition_variable changed;
  int delays = 0;
  bool ending = false;
} exit_gate;

std::string executable_directory() {
  constexpr const char* link = "/proc/self/exe";
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink(link, error);
  if (error) throw IoFailure(link, "read link", error.value());
  return executable.parent_path();
}

/// By default the allocator hands page-sized buffers back to the system after every request, only
/// to fault them in again for the next, and gives each of many threads a heap of its own.
void tune_allocator() {
  constexpr int megabyte = 1024 * 1024;
  ::mallopt(M_MMAP_THRESHOLD, 4 * megabyte);
  ::mallopt(M_TRIM_THRESHOLD, 8 * megabyte);
  ::mallopt(M_ARENA_MAX, 4);
  // Where a sanitizer has taken over malloc, the first trim sets the allocator up, and must not
  // race with another.
  ::malloc_trim(0);
}

/// Else a socket or a state file could be given the console's number, and its lines.
void occupy_standard_descriptors() {
  for (int number = STDIN_FILENO; number <= STDERR_FILENO; ++number) {
    if (::fcntl(number, F_GETFD) < 0) ::open("/dev/null", O_RDWR);
  }
}

}  // namespace

void platform_init() {
  occupy_standard_descriptors();
  tune_allocator();
  std::signal(SIGPIPE, SIG_IGN);
  // What a script prints shows at once, also when the console is a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  const std::string resources = executable_directory() + "/../Resources";
  if (::chdir(resources.c_str()) != 0) throw IoFailure(resources, "enter directory", errno);
}

void give_memory_back() { ::malloc_trim(0); }

// The main thread waits with the signal blocked, so it gets it even while os.execute has it
// ignored. The other threads leave it open, so that it also reaches the children of scripts.
void run_until_interrupted(std::function<void()> work, const std::function<void()>& farewell) {
  sigset_t interrupt;
  ::sigemptyset(&interrupt);
  ::sigaddset(&interrupt, SIGINT);
  ::pthread_sigmask(SIG_BLOCK, &interrupt, nullptr);
  static const pthread_t main_thread = ::pthread_self();
  std::signal(SIGINT, [](int) { ::pthread_kill(main_thread, SIGINT); });
  spawn([interrupt, work = std::move(work)] {
    ::pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
    work();
  });

  int received = 0;
  ::sigwait(&interrupt, &received);
  std::signal(SIGALRM, [](int) { ::_exit(EXIT_SUCCESS); });
  ::alarm(2);
  farewell();
  end_process(EXIT_SUCCESS);
}

void end_process(int status) {
  std::unique_lock lock(exit_gate.mutex);
  exit_gate.ending = true;
  exit_gate.changed.wait(lock, [] { return exit_gate.delays == 0; });
  // Not exit(): it would destroy static objects under the threads that still use them.
  ::_exit(status);
}

ExitDelay::ExitDelay() {
  std::unique_lock lock(exit_gate.mutex);
  exit_gate.changed.wait(lock, [] { return !exit_gate.ending; });
  ++exit_gate.delays;
}

ExitDelay::~ExitDelay() {
  const std::lock_guard lock(exit_gate.mutex);
  if (--exit_gate.delays == 0) exit_gate.changed.notify_all();
}

}  // namespace Platform

// Scripts run shell commands through os.execute, which calls this in place of the C library's.
// That one ignores Ctrl-C in the whole process while the command runs, and a Ctrl-C that the
// kernel hands to another thread than the waiting main one is lost then. This one ignores
// nothing: the main thread still gets it, and the command, which keeps the signal mask of the
// thread that started it, gets it too.
extern "C" int system(const char* command) {
  constexpr const char* shell = "/bin/sh";
  if (command == nullptr) return ::access(shell, X_OK) == 0 ? 1 : 0;
  char* const arguments[] = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                             const_cast<char*>(command), nullptr};
  pid_t child = 0;
  if (::posix_spawn(&child, shell, nullptr, nullptr, arguments, environ) != 0) {
    return W_EXITCODE(127, 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}
