#include "Platform/Environment.h"

#include <cerrno>
#include <cstdlib>

#include "Platform/Failure.h"
#include "Platform/Files.h"

namespace Platform {
namespace {

std::string base_directory() {
  if (auto chosen = getEnvVar("VARNHOLT_DIRECTORY")) return std::move(*chosen);
  if (const auto home = getEnvVar("HOME")) return *home + "/.varnholt";
  throw IoFailure("HOME", "read environment variable", ENOENT);
}

std::string_view subdirectory(std::string_view kind) {
  if (kind == "state") return "state/";
  if (kind == "log") return "logs/";
  if (kind == "detailed log") return "logs/detailed/";
  throw ProgramFailure("unknown kind of data directory: " + std::string(kind));
}

}  // namespace

std::optional<std::string> getEnvVar(const char* name) {
  if (const char* const value = std::getenv(name)) return value;
  return std::nullopt;
}

std::string data_directory_path(std::string_view kind) {
  std::string path = base_directory();
  if (!path.ends_with('/')) path += '/';
  return path += subdirectory(kind);
}

std::string getDataDirectory(std::string_view kind) {
  std::string path = data_directory_path(kind);
  make_directories(path);
  return path;
}

std::string getDataFilePath(std::string_view kind, std::string_view name) {
  return getDataDirectory(kind).append(name);
}

}  // namespace Platform
