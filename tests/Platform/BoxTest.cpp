/*
 * Checks that Box loses, repeats and reorders nothing while eight threads put and one takes, and
 * that borrow returns the value even when its function throws.
 */
#include <thread>

#include "Platform/Box.h"
#include "support/Test.h"

namespace Platform {
namespace {

TEST(Box, HandsOverEveryValueOnceAndInEachSendersOrder) {
  constexpr int senders = 8;
  constexpr int each = 200;
  Box<std::pair<int, int>> box;
  std::vector<std::jthread> threads;
  for (int sender = 0; sender < senders; ++sender) {
    // The sender's number is captured by value because the loop goes on changing it while the
    // thread runs.
    threads.emplace_back([&box, sender] {
      for (int i = 0; i < each; ++i) box.put({sender, i});
    });
  }
  std::vector<int> next(senders);
  for (int i = 0; i < senders * each; ++i) {
    const auto [sender, number] = box.take();
    // Senders may interleave freely, so the next number due is tracked for each one.
    EXPECT_EQ(number, next[sender]++);
  }
}

TEST(Box, GetsABorrowedValueBackAlsoAfterAFailure) {
  Box<int> box(1);
  EXPECT_EQ(box.borrow([](int& value) { return ++value; }), 2);
  EXPECT_THROW(box.borrow([](int&) { throw std::runtime_error("failed"); }), std::runtime_error);
  EXPECT_EQ(box.take(), 2);
}

}  // namespace
}  // namespace Platform
