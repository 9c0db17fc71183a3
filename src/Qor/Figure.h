#pragma once

#include <future>
#include <utility>

#include "Text/Integer.h"

namespace Qor {

/// A number from a game page, worked out when it is first asked for. So one that is missing or
/// unreadable fails only what uses it, and the others of its page stay usable.
class Figure {
 public:
  Figure(Text::Integer known = 0) : Figure([known = std::move(known)] { return known; }) {}

  template <std::invocable Read>
  explicit Figure(Read read) : value_(std::async(std::launch::deferred, std::move(read))) {}

  /// Throws what the reading threw.
  const Text::Integer& value() const { return value_.get(); }

 private:
  std::shared_future<Text::Integer> value_;
};

}  // namespace Qor

template <>
struct Text::Printer<Qor::Figure> {
  static void print(std::string& out, const Qor::Figure& figure, Position position) {
    print_to(out, figure.value(), position);
  }
};

template <>
struct Text::Reader<Qor::Figure> {
  static std::optional<Qor::Figure> read(Scanner& in, Position position) {
    return Reader<Integer>::read(in, position);
  }
};
