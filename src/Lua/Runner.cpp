#include "Lua/Runner.h"

#include <fmt/core.h>

#include <algorithm>

#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Lua/InterpreterLock.h"
#include "Lua/Libraries.h"
#include "Platform/Failure.h"
#include "Platform/Files.h"
#include "Scripting/LuaModded/Chunks.h"
#include "Scripting/LuaModded/Interpreter.h"
#include "Scripting/LuaModded/StackValue.h"

namespace Lua {
namespace {

using namespace Scripting::LuaModded;
using Logging::console_line;

constexpr int handler_slot = 1;

void log_run(const std::string& path, const ScriptGlobals& globals) {
  const auto global = [&](std::string_view name) -> std::optional<std::string_view> {
    const auto found = std::ranges::find(globals, name, &ScriptGlobals::value_type::first);
    return found == globals.end() ? std::nullopt : std::optional(found->second);
  };
  try {
    const auto text = global("text");
    Logging::lua_log_line(
        fmt::format("run_lua_code:{} [{}, param length {}, {}]", path, Text::print(global("path")),
                    global("params").value_or("").size(),
                    text ? fmt::format("text length {}", text->size()) : "no text"));
  } catch (const std::exception& failure) {
    console_line(fmt::format("run_lua_code error: {}", failure.what()));
  }
}

void prepare(lua_State* L, ScriptType type, const Host& host, const ScriptGlobals& globals) {
  open_guarded_libraries(L);
  register_common_functions(L, host);
  register_script_functions(L, host, type);
  for (const auto& [name, value] : globals) {
    pushstring(L, value);
    setglobal(L, name);
  }
  register_debug_print(L, host);
}

/// The chunk that makes the handler, compiled once: compiling it cost a run more than the rest of
/// its preparation. Run in each interpreter, it takes that one's traceback function.
const std::string& traceback_handler_maker() {
  static const std::string compiled = [] {
    const Interpreter scratch = newstate();
    loadstring(scratch.get(),
               "local dtb = debug.traceback; "
               R"(return function(e) varnholt_debug_traceback = dtb("", 2) return e end)");
    return dump(scratch.get());
  }();
  return compiled;
}

void push_traceback_handler(lua_State* L) {
  load(L, traceback_handler_maker(), "=traceback handler");
  pcall(L, 0, 1, 0);
}

/// Read without metamethods, from the globals that the handler was made with: the script may
/// have given its own a metatable that raises, or put other globals in their place.
std::string recorded_traceback(lua_State* L) {
  getfenv(L, handler_slot);
  pushstring(L, "varnholt_debug_traceback");
  rawget(L, -2);
  return peek<std::string>(L, -1).value_or("");
}

/// Tells of the error on top of the stack and returns its text.
std::string report_error(lua_State* L, std::string_view who) {
  std::string message = tostring(L, -1);
  console_line(fmt::format("{} error!", who));
  console_line(fmt::format("{} error, top = {}", who, gettop(L)));
  console_line(fmt::format("{} error: {}", who, message));
  return message;
}

ScriptResult<ReturnedValues> execute(lua_State* L, const std::string& path,
                                     const std::string& source) {
  push_traceback_handler(L);
  // The chunk is named after its own text, as loadstring would name it.
  if (const int status = load(L, source, source); status != 0) {
    return ScriptError{
        fmt::format("error {} loading code ({}):\n{}", status, path, report_error(L, "luaload"))};
  }
  const int status = pcall(L, 0, multret, handler_slot);
  // From here on nothing is protected, so no finalizer of the script may get to run and raise.
  gc(L, GCCONTROL::GCSTOP, 0);
  if (status != 0) {
    const std::string message = report_error(L, "lua");
    const std::string traceback = recorded_traceback(L);
    console_line("traceback: " + traceback);
    return ScriptError{fmt::format("error running code ({}):\n{}", path, message), traceback};
  }
  ReturnedValues values;
  for (int slot = handler_slot + 1; slot <= gettop(L); ++slot) {
    values.push_back(peek<std::string>(L, slot));
  }
  return values;
}

}  // namespace

ScriptResult<ReturnedValues> run_lua_code(ScriptType type, const std::string& path,
                                          const Host& host, const ScriptGlobals& globals) {
  log_run(path, globals);
  std::string source;
  try {
    source = Platform::read_file(path);
  } catch (const Platform::IoFailure& failure) {
    return ScriptError{failure.what()};
  }
  const std::lock_guard lock(interpreter_lock);
  const Interpreter interpreter = newstate();
  prepare(interpreter.get(), type, host, globals);
  return execute(interpreter.get(), path, source);
}

}  // namespace Lua
