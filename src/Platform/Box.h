#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

namespace Platform {

/// One slot through which threads hand over values. Those that wait to put, and those that wait
/// to take, are served in the order in which they came. A box must outlive every call on it, not
/// just the hand-over.
template <typename T>
class Box {
 public:
  Box() = default;
  explicit Box(T value) : slot_(std::move(value)) {}

  /// Waits until the slot is empty.
  void put(T value) {
    std::unique_lock lock(mutex_);
    putters_.await_turn(lock, [this] { return !slot_; });
    slot_.emplace(std::move(value));
    takers_.wake(lock);
  }

  /// Waits until the slot is full.
  T take() {
    std::unique_lock lock(mutex_);
    takers_.await_turn(lock, [this] { return slot_.has_value(); });
    T value = std::move(*slot_);
    slot_.reset();
    putters_.wake(lock);
    return value;
  }

  /// Takes the value out, runs `use` on it and puts it back, also when `use` throws.
  template <typename Use>
  auto borrow(Use use) {
    struct Loan {
      Box& box;
      T value;
      ~Loan() { box.put(std::move(value)); }
    } loan{*this, take()};
    return use(loan.value);
  }

 private:
  class WaitingLine {
   public:
    template <typename Ready>
    void await_turn(std::unique_lock<std::mutex>& lock, Ready ready) {
      const std::uint64_t ticket = issued_++;
      changed_.wait(lock, [&] { return ticket == served_ && ready(); });
      ++served_;
    }
    /// Unlocks first, or those that are woken would at once have to wait again.
    void wake(std::unique_lock<std::mutex>& lock) {
      lock.unlock();
      changed_.notify_all();
    }

   private:
    std::condition_variable changed_;
    std::uint64_t issued_ = 0;
    std::uint64_t served_ = 0;
  };

  std::mutex mutex_;
  std::optional<T> slot_;
  WaitingLine putters_;
  WaitingLine takers_;
};

}  // namespace Platform
