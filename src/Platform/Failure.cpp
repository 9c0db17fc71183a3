#include "Platform/Failure.h"

#include <fmt/core.h>

#include <system_error>

namespace Platform {

IoFailure::IoFailure(std::string_view subject, std::string_view operation, int error_number)
    : IoFailure(fmt::format("{}: {}: {}", subject, operation,
                            std::generic_category().message(error_number))) {}

UserFailure::UserFailure(std::string_view message)
    : IoFailure(fmt::format("user error ({})", message)) {}

}  // namespace Platform
