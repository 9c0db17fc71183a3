// Waiting for the peer of a socket.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "Platform/Descriptor.h"

namespace Platform {

/// How long one wait for a peer may last. Without a value, it lasts as long as it takes.
using WaitLimit = std::optional<std::chrono::milliseconds>;

/// Which of `events`, as poll() names them, have happened; none when `limit` ran out first.
int await(const Descriptor& socket, int events, WaitLimit limit);

/// The reason that a failure gives when a peer kept silent for `limit`.
std::string no_answer_within(std::chrono::milliseconds limit);

}  // namespace Platform
