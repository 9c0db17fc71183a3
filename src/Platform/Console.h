#pragma once

#include <string_view>

namespace Platform {

enum class Output { console, error };

/// Writes `line` and a line break, whole and at once, also into a pipe. Never fails: a line
/// that nobody can receive is dropped. Nothing is masked here; see Logging::console_line.
void write_line(Output output, std::string_view line) noexcept;

}  // namespace Platform
