// Environment variables and the per-user data directory that they select.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// An empty value is a present value.
std::optional<std::string> getEnvVar(const char* name);

/// Where the directory of `kind` ("state", "log" or "detailed log") belongs: under
/// VARNHOLT_DIRECTORY, else under ~/.varnholt. The path ends in '/'.
std::string data_directory_path(std::string_view kind);

/// That path, with the directory created when it is missing.
std::string getDataDirectory(std::string_view kind);

/// `name` is not checked: pass what came from outside through Text::file_name_part first.
std::string getDataFilePath(std::string_view kind, std::string_view name);

}  // namespace Platform
