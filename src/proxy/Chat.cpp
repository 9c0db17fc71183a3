/*
 * Answers chat on two routes: the fast handler uses a record built from the session alone, while
 * the page queue's handler has a full request and its state, which the turn log needs.
 */
#include "proxy/Chat.h"

#include "LogParser/ChatNote.h"
#include "LogParser/TurnLog.h"
#include "Logging/Console.h"
#include "Text/Escape.h"
#include "proxy/DefaultPath.h"
#include "proxy/Fetch.h"

namespace proxy {

Response chat_handler(const PageRequest& request, const SessionHandle& session) {
  const ConnRefT conn = fast_record(session);
  // fast_record puts fetch_only here, which returns nothing but a page, so the outcome is not
  // tested.
  Page page = std::move(*conn.connProcessPage(conn, request));
  if (request.uri.path() == "/newchatmessages.php") {
    auto text =
        Lua::run_chat_lua(script_host(conn), {request.uri, page, page_parameters(request, page)});
    if (text) {
      page.text = std::move(*text);
    } else {
      Logging::console_line("chat error: " + text.failure().text());
    }
  }
  return VarnholtServer::make_response(std::move(page.text));
}

Response handle_chat_command(const Request& request) {
  const auto note = LogParser::parse_chat_note(request.uri);
  // A command that is no note goes to the game like any other line.
  if (!note) return make_html_response(plain_fetch(request).text);
  LogParser::log_message_entry(note->command, LogParser::setup_turn_log_data(request.conn),
                               "Note: " + note->text, request.conn);
  // Escaped because the note returns as part of an HTML page.
  return make_html_response("<font color=green>{Added log note: " + Text::escape_html(note->text) +
                            "}</font><br>");
}

}  // namespace proxy
