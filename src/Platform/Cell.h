#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Platform {

/// A place for an optional value, empty at first, that any thread may read and write.
/// A copy of a cell is the same place.
template <typename T>
class Cell {
 public:
  std::optional<T> get() const {
    const std::lock_guard lock(place_->mutex);
    return place_->value;
  }

  void set(std::optional<T> value) const {
    const std::lock_guard lock(place_->mutex);
    place_->value = std::move(value);
  }

 private:
  struct Place {
    std::mutex mutex;
    std::optional<T> value;
  };
  std::shared_ptr<Place> place_ = std::make_shared<Place>();
};

}  // namespace Platform
