#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Lua/FunctionSets.h"
#include "Lua/Host.h"
#include "Platform/Outcome.h"

namespace Lua {

struct ScriptError {
  std::string message;
  /// Empty unless the script failed while it ran.
  std::string traceback = {};

  std::string text() const { return message + "\n" + traceback; }
};

template <typename T>
using ScriptResult = Platform::Outcome<T, ScriptError>;

/// Names and the strings that they hold.
using ScriptGlobals = std::vector<std::pair<const char*, std::string_view>>;

/// One for each value that the script returned; absent unless it is a string or a number.
using ReturnedValues = std::vector<std::optional<std::string>>;

/// Reads the file and runs it in a fresh interpreter, which is closed again before this returns.
/// Failures to load or run it are also told on the console.
ScriptResult<ReturnedValues> run_lua_code(ScriptType type, const std::string& path,
                                          const Host& host, const ScriptGlobals& globals);

}  // namespace Lua
