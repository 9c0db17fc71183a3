/*
 * Carries a posted login form to the game and sets up the session that its answer opens. The
 * cookie in the answer decides the path: without one the answer goes through the ordinary last
 * step of a page, with one the state is reloaded under that cookie before anything reads the
 * character from it. Whatever fails after the cookie has arrived is only reported.
 */
#include "proxy/Login.h"

#include <fmt/core.h>

#include "LogParser/Compression.h"
#include "Logging/Console.h"
#include "Logging/Logs.h"
#include "Qor/Command.h"
#include "Qor/Network.h"
#include "Text/Mask.h"
#include "proxy/Finish.h"

namespace proxy {
namespace {

using Logging::console_line;
using Text::print;

PageResult post_login(const Request& request, const Text::Fields& form) {
  console_line("Logging in: " + print(form));
  // A host in the request's target must not draw the login to itself.
  const Text::Uri target = Qor::mkuri(fmt::format("{}{}", request.uri.path(), request.uri.query()));
  // The login takes just the user agent and the server address from the record, not the record
  // itself.
  PageResult answer =
      Qor::postLogin(target, form, {request.conn.connUserAgent, request.conn.connServerUri.get()});
  console_line(
      fmt::format("Login fetch {}, gave {}", print(target.path()), print(answer.uri.path())));
  Logging::log_debug_msg("varnholt:login.php (handling request, logging in)");
  return answer;
}

Response finish_refused_login(const Request& request, const PageResult& answer) {
  std::vector<std::string> lines;
  for (const Qor::Util::Header& header : answer.headers) lines.push_back(header_line(header));
  console_line("wtf, no cookie!");
  console_line("headers: [" + Text::join(lines, ",") + "]");
  console_line("effuri: " + print(answer.uri));
  const auto digest = Text::find_field(request.allparams, "response");  // The page may quote it.
  console_line("pt: " + Text::mask_occurrences(answer.text, digest.value_or("")));
  return handlereq(request, answer, answer.headers);
}

void automate_after_login(const Request& request, const ConnRefT& conn, const Text::Uri& page_uri) {
  // The script gets a stand-alone text here, with the address that the login ended at.
  const Page page{"varnholt login redirect", page_uri};
  const auto text =
      Lua::run_automate_lua(script_host(conn), {request.uri, page, request.allparams});
  if (!text) console_line("automate.lua login error: " + text.failure().text());
  Qor::storeState(conn);
}

void begin_session(const Request& request, const PageResult& answer, std::string_view cookie) {
  console_line("login.php getting state");
  // The request is const, so the cookie goes into a copy of its record. Both records refer to the
  // same state cell, which is why request.state() below shows what this reload brought.
  ConnRefT conn = request.conn;
  conn.connCookie = cookie;
  reload_and_store_state(conn);

  const std::string character = session_value(request.state(), "character");
  const std::string ascension = session_value(request.state(), "ascension number");
  console_line(fmt::format("Logging in as {} (ascension {})", character, ascension));
  if (runs_automation(request.state())) automate_after_login(request, conn, answer.uri);
  // An ascension that does not read as an integer skips the compression. The work holds its own
  // copies of both values, since it may still run when this request is over.
  if (const auto number = Text::read_as<Text::Integer>(ascension)) {
    start_in_background(
        [character, current = *number] { LogParser::compress_old_logs(character, current); });
  }
  console_line("login.php redirect");
}

}  // namespace

Response handle_login(const Request& request) {
  // value() throws when there are no fields; dispatch_special_path sends a login request without
  // them to the default handler instead.
  const Text::Fields& form = request.fields.value();
  // A form that lacks the field is refused too, because an empty optional differs from every
  // string.
  if (Text::find_field(form, "password") != "") return reject_insecure_login();

  const PageResult answer = post_login(request, form);
  const auto cookie = find_header(answer.headers, "Set-Cookie");
  console_line("new_cookie: " +
               print(cookie ? std::optional(Text::mask_cookie(*cookie)) : std::nullopt));
  if (!cookie) return finish_refused_login(request, answer);

  try {
    // A throw skips the remaining steps: if the reload fails, neither automate.lua nor the
    // compression is started.
    begin_session(request, answer, *cookie);
  } catch (const std::exception& failure) {
    console_line(
        "Error: Failed to read state. This can happen if you try to log in for the first time in a "
        "day while in combat, in a choice adventure or in valhalla.");
    console_line(fmt::format("Login error: {}", failure.what()));
  }
  Response redirect = make_html_response(answer.text, answer.headers);
  // The game's headers, the cookie among them, are passed on above; the status has to be set
  // separately.
  redirect.status = 302;
  return redirect;
}

Response reject_insecure_login() {
  return make_html_response(
      "Non-secure login rejected. Non-secure login sends your password in cleartext and is a "
      "really "
      "bad idea, especially for proxy connections. Enable javascript to use Qor's safer hash-based "
      "login system!");
}

}  // namespace proxy
