#include "Platform/Thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "Platform/Console.h"
#include "Platform/Failure.h"
#include "Platform/Process.h"

namespace Platform {
namespace {

using Work = std::function<void()>;

/// A few threads that have finished wait here for more: every page needs two, and starting and
/// ending one costs as much as running a script.
class SpareThreads {
 public:
  /// Takes `work` if a thread is waiting for it.
  bool offer(Work& work) {
    std::unique_lock lock(mutex_);
    if (waiting_ == 0) return false;
    offered_.push_back(std::move(work));
    --waiting_;
    lock.unlock();
    work_offered_.notify_one();
    return true;
  }

  /// Empty when enough threads are waiting already.
  Work await_work() {
    std::unique_lock lock(mutex_);
    if (waiting_ == most_waiting) return {};
    ++waiting_;
    work_offered_.wait(lock, [this] { return !offered_.empty(); });
    Work work = std::move(offered_.front());
    offered_.pop_front();
    return work;
  }

 private:
  static constexpr int most_waiting = 4;

  std::mutex mutex_;
  std::condition_variable work_offered_;
  std::deque<Work> offered_;
  int waiting_ = 0;
};

void run_and_discard(Work& work) {
  try {
    std::exchange(work, nullptr)();
  } catch (const std::exception& failure) {
    write_line(Output::error, std::string("varnholt: ") + failure.what());
  }
}

}  // namespace

void detail::run_on_own_thread(Work work) {
  // Each thread holds a share, so that they may outlive main().
  static const auto all_spares = std::make_shared<SpareThreads>();
  if (all_spares->offer(work)) return;
  try {
    std::thread([work = std::move(work), spares = all_spares]() mutable {
      for (; work; work = spares->await_work()) run_and_discard(work);
      // Not needed as a spare, so a burst of work is ebbing: give back the memory that it took.
      give_memory_back();
    }).detach();
  } catch (const std::system_error& refusal) {
    throw IoFailure("thread", "start", refusal.code().value());
  }
}

}  // namespace Platform
