/*
 * Lets scripts build game URLs and request pages. Both host functions take their arguments from
 * the stack with read_arguments, have page_url check the URL, and push their results. Wrong
 * arguments are thrown as UserFailure. The request itself runs without the interpreter lock, which
 * run_lua_code holds for the whole run of a script.
 */
#include "Lua/PageFunctions.h"

#include "Logging/Logs.h"
#include "Lua/InterpreterLock.h"
#include "Lua/Values.h"
#include "Qor/Connection.h"

namespace Lua {
namespace {

using namespace Scripting::LuaModded;
using Logging::lua_log_line;
using Platform::UserFailure;
using Text::print;

// `parameters` is absent when the table is missing or nil, but an empty list when the table is
// empty. A POST is refused in the first case and sent in the second.
struct Arguments {
  std::vector<std::string> texts;
  Text::FormFields parameters;
};

/// `text_count` texts, then perhaps a parameter table.
Arguments read_arguments(lua_State* L, const std::string& function, int text_count) {
  if (gettop(L) < text_count) throw UserFailure("Not enough parameters to " + function);
  Arguments arguments;
  for (int slot = 1; slot <= text_count; ++slot) {
    auto text = peek<std::string>(L, slot);
    if (!text) throw UserFailure("Wrong parameters to " + function);
    arguments.texts.push_back(std::move(*text));
  }
  // The slot right after the texts, so 3 for submit_page. Arguments beyond it are ignored.
  const int table = text_count + 1;
  if (gettop(L) < table || isnil(L, table)) return arguments;
  if (!istable(L, table)) {
    throw UserFailure(function + " parameter " + print(table) + " is not a table");
  }
  arguments.parameters = read_param_table(L, ParamTable{table});
  return arguments;
}

/// Its path must begin with "/", and it must have no query.
Text::Uri page_url(const std::string& url, const std::string& function) {
  const auto uri = Text::Uri::parse(url);
  if (uri && uri->path().starts_with('/') && uri->query().empty()) return *uri;
  throw UserFailure(function + " error: unknown url " + (uri ? print(*uri) : print(url)));
}

Qor::Util::Page submit(const std::string& method, const std::string& url,
                       const Text::FormFields& parameters, const Qor::ConnRefT& conn) {
  // Just the path goes into the request; whatever else the URL held is dropped here. A path of
  // "//x" becomes "/.//x".
  std::string path(page_url(url, "submit_page").path());
  if (path.starts_with("//")) path.insert(0, "/.");  // Else it would be read as a host.
  if (method == "GET") {
    return Qor::getpageUnchecked(parameters ? Text::with_query(path, *parameters) : path, conn);
  }
  if (method != "POST") {
    throw UserFailure("submit_page error: unknown method " + print(method) +
                      ", should be GET or POST");
  }
  if (!parameters) throw UserFailure("submit_page error: parameters Nothing not recognized.");
  return Qor::postpageUnchecked(path, *parameters, conn);
}

}  // namespace

int make_href(lua_State* L) {
  const Arguments arguments = read_arguments(L, "make_href", 1);
  const Text::Uri uri = page_url(arguments.texts[0], "make_href");
  // With parameters the result is built from the path and them; without, the checked URL is
  // printed whole.
  pushstring(
      L, arguments.parameters ? Text::with_query(uri.path(), *arguments.parameters) : print(uri));
  return 1;
}

int submit_page_func(const Host& host, lua_State* L) {
  lua_log_line("> submit_page_func");
  const Arguments arguments = read_arguments(L, "submit_page", 2);
  // The arguments were copied out of the interpreter before this, and the results are pushed after
  // it, so the request does not touch L while the lock is released.
  const Qor::Util::Page page = without_interpreter_lock([&] {
    return lua_log_line("submit_page", [&] {
      return submit(arguments.texts[0], arguments.texts[1], arguments.parameters, host.conn);
    });
  });
  // The address of the page that came back, which may differ from the one that was asked for.
  const std::string final_url = print(page.uri);
  pushstring(L, page.text);
  pushstring(L, final_url);
  lua_log_line("< submit_page_func " + final_url);
  // Two results, in the order of the pushes: the text, then the URL.
  return 2;
}

}  // namespace Lua
