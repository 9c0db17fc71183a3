#include "Platform/Failure.h"

#include <fmt/core.h>

#include <system_error>

namespace Platform {

IoFailure::IoFailure(std::string_view subject, std::string_view operation, int error_number)
    : runtime_error(fmt::format("{}: {}: {}", subject, operation,
                                std::generic_category().message(error_number))),
      error_number_(error_number) {}

IoFailure::IoFailure(std::string_view subject, std::string_view operation, std::string_view reason)
    : runtime_error(fmt::format("{}: {}: {}", subject, operation, reason)) {}

bool IoFailure::is_shortage() const {
  return error_number_ == EMFILE || error_number_ == ENFILE || error_number_ == ENOMEM;
}

UserFailure::UserFailure(std::string_view message)
    : IoFailure(fmt::format("user error ({})", message)) {}

}  // namespace Platform
