// What nearly every test uses.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "Platform/Files.h"
#include "support/Sandbox.h"

namespace Support {

/// A sanitizer keeps memory and address space of its own, so the process's figures are not ours.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool under_a_sanitizer = true;
#else
inline constexpr bool under_a_sanitizer = false;
#endif

/// What `action` writes to standard output.
std::string console_of(auto action) {
  testing::internal::CaptureStdout();
  try {
    action();
  } catch (...) {
    testing::internal::GetCapturedStdout();
    throw;
  }
  return testing::internal::GetCapturedStdout();
}

/// What `action` writes to standard error.
std::string errors_of(auto action) {
  testing::internal::CaptureStderr();
  action();
  return testing::internal::GetCapturedStderr();
}

/// The text of the failure that `action` throws.
std::string failure_of(auto action) {
  try {
    action();
  } catch (const std::exception& failure) {
    return failure.what();
  }
  return "(nothing was thrown)";
}

/// Runs `action` as if the disk had no room for a file of more than `bytes`.
void with_full_disk(rlim_t bytes, auto action) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  const rlimit limited{bytes, before.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &limited);
  action();
  ::setrlimit(RLIMIT_FSIZE, &before);
}

/// A fixture whose tests each run in a sandbox of their own.
class InSandbox : public testing::Test {
 protected:
  Sandbox sandbox;
};

}  // namespace Support

using namespace std::string_literals;
using namespace Support;
using Platform::read_file;
using testing::AllOf;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;
