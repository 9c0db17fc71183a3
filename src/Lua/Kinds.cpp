/*
 * Runs the scripts through run_lua_code and turns the values they return into a page or a page
 * text. Four of them share run_over_page and differ in their Kind alone. The intercept script is
 * given no page, so it has its own globals and must return a text and a URL. A failure of the run
 * is passed on unchanged, while values of the wrong shape become a ScriptError that prints them.
 */
#include "Lua/Kinds.h"

#include <fmt/core.h>

namespace Lua {
namespace {

struct Kind {
  ScriptType type;
  const char* file;
  /// What the error for values of the wrong shape calls a run.
  std::string_view call;

  ScriptError wrong_shape(const ReturnedValues& values) const {
    return {fmt::format("{} error, return values = {}", call, Text::print(values))};
  }
};

constexpr Kind intercept{"intercept", "scripts/intercept.lua", "Lua intercept call"};
constexpr Kind automate{"automate", "scripts/automate.lua", "Lua automate call"};
constexpr Kind chat{"whenever", "scripts/chat.lua", "Lua chat call"};
constexpr Kind printer{"printer", "scripts/printer.lua", "Lua call"};
constexpr Kind process{"process", "scripts/process-page.lua", "Lua call"};

ScriptResult<std::string> run_over_page(const Kind& kind, const Host& host,
                                        const ScriptInput& input) {
  // The globals are views, and the printed parameters are a temporary that lives until this full
  // expression ends, thus until the script has run. A list built in a variable beforehand would be
  // left pointing at freed text.
  auto values = run_lua_code(kind.type, kind.file, host,
                             {{"path", input.page.uri.path()},
                              {"query", input.page.uri.query()},
                              {"params", Text::print(input.parameters)},
                              {"requestpath", input.request.path()},
                              {"requestquery", input.request.query()},
                              {"text", input.page.text}});
  if (!values) return values.failure();
  // No value gives size 0 and a nil gives one absent value; both are the wrong shape. A number
  // passes, as its text.
  if (values->size() != 1 || !values->front()) return kind.wrong_shape(*values);
  return std::move(*values->front());
}

}  // namespace

ScriptResult<Qor::Util::Page> run_intercept_lua(const Host& host, const Text::Uri& request,
                                                const Text::Fields& parameters,
                                                std::string_view request_type) {
  auto values = run_lua_code(intercept.type, intercept.file, host,
                             {{"path", request.path()},
                              {"query", request.query()},
                              {"params", Text::print(parameters)},
                              {"request_type", request_type}});
  if (!values) return values.failure();
  // The size is tested first, because front() and back() are undefined on an empty list.
  const bool two_texts = values->size() == 2 && values->front() && values->back();
  // Too few texts and a URL that does not parse both end as an absent `uri`, so one test covers
  // them. A script that returns "hi", "/a.php" gives a page with the text "hi" at /a.php.
  auto uri = two_texts ? Text::Uri::parse(*values->back()) : std::nullopt;
  if (!uri) return intercept.wrong_shape(*values);
  return Qor::Util::Page{std::move(*values->front()), std::move(*uri)};
}

ScriptResult<std::string> run_automate_lua(const Host& host, const ScriptInput& input) {
  return run_over_page(automate, host, input);
}

ScriptResult<std::string> run_chat_lua(const Host& host, const ScriptInput& input) {
  return run_over_page(chat, host, input);
}

ScriptResult<std::string> run_printer_lua(const Host& host, const ScriptInput& input) {
  return run_over_page(printer, host, input);
}

ScriptResult<std::string> run_process_page_lua(const Host& host, const ScriptInput& input) {
  return run_over_page(process, host, input);
}

}  // namespace Lua
