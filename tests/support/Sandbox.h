#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Support {

/// Sets an environment variable, or with no value unsets it, for as long as it lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value);
  ScopedVariable(const ScopedVariable&) = delete;
  ~ScopedVariable();

 private:
  const char* name_;
  std::optional<std::string> before_;
};

/// A temporary installation: while it lives, its Resources/ is the working directory and its
/// data/ the data directory.
class Sandbox {
 public:
  Sandbox();
  Sandbox(const Sandbox&) = delete;
  ~Sandbox();

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path previous_directory_ = std::filesystem::current_path();
  std::filesystem::path root_;
  ScopedVariable data_directory_;
};

/// These lead into the sandbox's data directory.
std::string state_path(const std::string& name = "");
std::string turn_log_path(const std::string& name = "");

/// Creates the directories on the way.
void write_file(const std::filesystem::path& path, const std::string& content);

/// Sorted.
std::vector<std::string> files_in(const std::string& directory);

std::string all_byte_values();

}  // namespace Support
