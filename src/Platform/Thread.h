#pragma once

#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "Platform/Console.h"
#include "Platform/Failure.h"

namespace Platform {

/// Runs `work` on a new thread that nobody waits for. A failure that escapes it is one line on
/// standard error. Throws IoFailure when the thread cannot be started.
template <typename Work>
void spawn(Work work) {
  auto guarded = [work = std::move(work)]() mutable {
    try {
      work();
    } catch (const std::exception& failure) {
      write_line(Output::error, std::string("varnholt: ") + failure.what());
    }
  };
  try {
    std::thread(std::move(guarded)).detach();
  } catch (const std::system_error& refusal) {
    throw IoFailure("thread", "start", refusal.code().value());
  }
}

}  // namespace Platform
