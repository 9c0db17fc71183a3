#pragma once

#include <tuple>  // std::ignore, for an outcome that is dropped on purpose
#include <utility>
#include <variant>

namespace Platform {

/// A value, or the failure that took its place: for failures that callers branch on.
template <typename Value, typename Failure>
class [[nodiscard]] Outcome {
 public:
  Outcome(Value value) : content_(std::move(value)) {}
  Outcome(Failure failure) : content_(std::move(failure)) {}

  explicit operator bool() const { return content_.index() == 0; }

  Value& operator*() { return std::get<Value>(content_); }
  const Value& operator*() const { return std::get<Value>(content_); }
  Value* operator->() { return &**this; }
  const Value* operator->() const { return &**this; }

  const Failure& failure() const { return std::get<Failure>(content_); }

 private:
  std::variant<Value, Failure> content_;
};

}  // namespace Platform
