// The five scripts of the "scripts" directory: the globals that each gets and what it must return.
// Values of another shape are a ScriptError.
#pragma once

#include <string>

#include "Lua/Runner.h"

namespace Lua {

/// `request_type` is "GET" or "POST".
ScriptResult<Qor::Util::Page> run_intercept_lua(const Host& host, const Text::Uri& request,
                                                const Text::Fields& parameters,
                                                std::string_view request_type);

/// A page, and the request that led to it.
struct ScriptInput {
  const Text::Uri& request;
  const Qor::Util::Page& page;
  const Text::Fields& parameters;
};

/// Each returns the page's new text.
ScriptResult<std::string> run_automate_lua(const Host& host, const ScriptInput& input);
ScriptResult<std::string> run_chat_lua(const Host& host, const ScriptInput& input);
ScriptResult<std::string> run_printer_lua(const Host& host, const ScriptInput& input);
ScriptResult<std::string> run_process_page_lua(const Host& host, const ScriptInput& input);

}  // namespace Lua
