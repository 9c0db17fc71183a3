/*
 * Gives a test a temporary installation and points the process at it through the working directory
 * and VARNHOLT_DIRECTORY. Both are state of the whole process, so they are saved first and put
 * back when the Sandbox is destroyed.
 */
#include "support/Sandbox.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "Platform/Environment.h"
#include "Platform/Failure.h"
#include "Platform/Files.h"

namespace Support {
namespace {

namespace fs = std::filesystem;

void set_variable(const char* name, const std::optional<std::string>& value) {
  value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
}

fs::path make_temporary_directory() {
  // mkdtemp overwrites the six X's in place, so `path` then names the directory it made.
  std::string path = fs::temp_directory_path() / "varnholt-test-XXXXXX";
  if (!::mkdtemp(path.data())) throw Platform::IoFailure(path, "create directory", errno);
  return path;
}

}  // namespace

// Keeps just the pointer to the name, which must therefore outlive this object.
ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value)
    : name_(name), before_(Platform::getEnvVar(name)) {
  set_variable(name, value);
}

ScopedVariable::~ScopedVariable() { set_variable(name_, before_); }

Sandbox::Sandbox()
    : root_(make_temporary_directory()), data_directory_("VARNHOLT_DIRECTORY", root_ / "data") {
  // This makes Resources as well, which must exist before it can become the working directory.
  fs::create_directories(root_ / "Resources/cache/data");
  fs::current_path(root_ / "Resources");
}

Sandbox::~Sandbox() {
  // Steps out before the tree is removed; the variable is restored after this body, when the
  // members are destroyed.
  fs::current_path(previous_directory_);
  fs::remove_all(root_);
}

std::string state_path(const std::string& name) { return Platform::getDataFilePath("state", name); }

std::string turn_log_path(const std::string& name) {
  return Platform::getDataFilePath("detailed log", name);
}

void write_file(const fs::path& path, const std::string& content) {
  fs::create_directories(fs::absolute(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

std::vector<std::string> files_in(const std::string& directory) {
  std::vector<std::string> names = Platform::list_directory(directory);
  std::ranges::sort(names);
  return names;
}

std::string all_byte_values() {
  std::string bytes;
  for (int code = 0; code < 256; ++code) bytes += static_cast<char>(code);
  return bytes;
}

}  // namespace Support
