/*
 * Checks what a login does to the browser's reply, the game's requests, the state files, the logs
 * and the console. The Login tests start with nobody logged in and log in themselves, while the
 * Playing tests find Mira logged in and the game's list of requests emptied. Pages of the game and
 * Lua scripts are swapped in first, then the login is sent and its traces are compared. Since
 * whole_console() ends the program, it has to follow the last request of a test.
 */
#include "e2e/Playing.h"
#include "support/ScriptedPeer.h"

namespace {

using Login = Running;

// An empty password field counts neither in the query nor after a filled one. The first form has
// no password of its own, the second has hunter2 ahead of the empty one, and both must be rejected
// before anything goes to the game.
TEST_F(Login, WithThePasswordItselfNeverReachesTheGame) {
  for (const char* form : {"loginname=Mira&response=1", "password=hunter2&password="}) {
    const Reply reply = browser.post("/login.php?password=", form);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body,
              "Non-secure login rejected. Non-secure login sends your password in cleartext and "
              "is a really bad idea, especially for proxy connections. Enable javascript to use "
              "Qor's safer hash-based login system!");
  }
  EXPECT_THAT(game.take_paths(), IsEmpty());
  EXPECT_THAT(whole_console(), Not(HasSubstr("Logging in")));
}

// The character sheet shows 1 ascension and day 4, so the state belongs to ascension 1 + 1 = 2 and
// is saved as day-Mira-2-4. That makes the turn log of ascension 1 an old one, which the login
// compresses and removes.
TEST_F(Login, PassesTheCookieOnLoadsTheStateAndTidiesUp) {
  game.serve("/charsheet.php",
             ">Ascensions:</a></td><td><b>1</b></td></tr>"
             "<tr><td align=right>Days Played:</td><td><b>4</b></td></tr>");
  write_file(turn_log_path("Mira-1-detailed.txt"), "[]\n");
  // The value is stored before the script fails. It must be saved in spite of the error, and the
  // browser must still get its redirect.
  script("automate.lua", "set_state('day', 'saw', text .. ' ' .. path) error('late', 0)");
  EXPECT_THAT(browser.get("/").body, HasSubstr("Any name will do"));

  EXPECT_THAT(
      browser.log_in().head,
      MatchesRegex(
          "HTTP/1.1 302 \r\nSet-Cookie: PHPSESSID=[0-9a-f]+; path=/\r\nLocation: main.php\r\n"
          "Content-Type: text/html; charset=UTF-8\r\nCache-Control: no-cache\r\n"));
  EXPECT_EQ(read_file(state_path("day-Mira-2-4.state")),
            "fromList [(\"saw\",\"varnholt login redirect /login.php\")]\n");
  // Waited for at this point, because whole_console() below ends the program.
  EXPECT_TRUE(proxy->await_console("compression ok, removing file " +
                                   turn_log_path("Mira-1-detailed.txt")));
  // The password was sent empty and is still shown as ***, so the console does not even tell that
  // it was empty.
  EXPECT_THAT(
      whole_console(),
      AllOf(HasSubstr("Logging in: "
                      "[(\"loginname\",\"Mira\"),(\"password\",\"***\"),(\"response\",\"***\")]\n"
                      "posting login!\nset-cookie_single: PHPSESSID=***\n"
                      "Login fetch \"/login.php\", gave \"/login.php\"\n"
                      "new_cookie: Just \"PHPSESSID=***\"\nlogin.php getting state\n"),
            ContainsRegex("Logging in as Mira \\(ascension 2\\)\n.*automate.lua login error: "
                          "error running code.*late\n.*login.php redirect\n")));
}

// The target is a full address on another server. Only its path and query may be used: the
// session's own game gets /login.php?a=1, and the other peer must end without a single request.
TEST_F(Login, GoesToTheSessionsServerWhateverTheTargetNames) {
  ScriptedPeer elsewhere({{http_answer("stolen")}});
  EXPECT_EQ(browser.log_in("Mira", elsewhere.url() + "login.php?a=1").status, 302);
  // The login comes first in the list; the requests that load the state follow it.
  const PracticeGame::Request post = game.take_requests().at(0);
  EXPECT_EQ(post.target + " " + post.body,
            "/login.php?a=1 loginname=Mira&password=&response=d19e57d19e57");
  EXPECT_EQ(post.user_agent, "varnholt/2.11.1-invasion (macosx) Browser/1");
  EXPECT_THAT(elsewhere.finish(), IsEmpty());
}

// An answer without a cookie is no login, so the 302 becomes a 200 and printer.lua works on the
// body, though the Location header is still handed on. The game repeats the response value here:
// the browser gets it unchanged, the console only as ***.
TEST_F(Login, ThatTheGameRefusesIsAnOrdinaryPage) {
  game.serve("/login.php", [](const auto&) {
    return PracticeGame::Answer{"No d19e57d19e57.", 302, "sorry.php"};
  });
  script("printer.lua", "return 'Printed: ' .. text");
  const Reply reply = browser.log_in();
  EXPECT_THAT(reply.head, StartsWith("HTTP/1.1 200 \r\nLocation: sorry.php\r\nContent-Type: "));
  EXPECT_EQ(reply.body, "Printed: No d19e57d19e57.");
  EXPECT_THAT(whole_console(),
              HasSubstr("new_cookie: Nothing\nwtf, no cookie!\nheaders: [Location: sorry.php\r\n]\n"
                        "effuri: " +
                        game.url() + "login.php\npt: No ***.\n"));
}

TEST_F(Login, HandsOnEveryCookieButTakesOnlyTheFirstForItsOwn) {
  const std::string cookies = "Set-Cookie: other=1\r\nSet-Cookie: PHPSESSID=abc; path=/\r\n";
  // The peer has a single answer, which the login itself uses up. Reading the state must then fail
  // without costing the browser its redirect.
  ScriptedPeer peer({{http_answer("moved", 302, cookies)}});
  start({peer.url()});
  const Reply reply = browser.log_in();
  EXPECT_EQ(reply.head,
            "HTTP/1.1 302 \r\n" + cookies +
                "Content-Type: text/html; charset=UTF-8\r\nCache-Control: no-cache\r\n");
  EXPECT_EQ(reply.body, "moved");
  EXPECT_THAT(whole_console(),
              ContainsRegex("new_cookie: Just \"other=\\*\\*\\*\"\nlogin.php getting state\n"
                            "(.*\n)?Error: Failed to read state. This can happen if you try to log "
                            "in for the first time in a day while in combat, in a choice adventure "
                            "or in valhalla.\nLogin error: "));
}

// A character sheet that leads to the fight leaves the session without state. A page of the game
// then comes under a banner, and /custom-logs, which is answered by the program only when there is
// state, goes to the game and is unknown there.
TEST_F(Login, InAFightSucceedsWithoutStateAndSaysSo) {
  game.redirect("/charsheet.php", "/fight.php");
  EXPECT_EQ(browser.log_in().status, 302);
  EXPECT_THAT(
      browser.get("/adventure.php?snarfblat=1").body,
      AllOf(HasSubstr(red_banner("Error: varnholt can't read state!")), HasSubstr("a damp rat")));
  EXPECT_THAT(browser.get("/custom-logs").body, HasSubstr("There is no such page."));
  EXPECT_THAT(
      whole_console(),
      ContainsRegex("Error: Failed to read state.[^\n]*\nLogin error: GMException \"got uri: .*"
                    "loadstate exception: GMException [^\n]*\nmeh, nolog handle\n.*Error: Can't "
                    "read state! "));
}

TEST_F(Playing, ALoginRunsTheAutomationOnlyWhileItIsSwitchedOn) {
  // Acts only on the text of a login, so the pages fetched by shown_pwd() and set_state() add no
  // x.
  script("automate.lua", R"(if text == 'varnholt login redirect' then
                              set_state('day', 'ran', get_state('day', 'ran') .. 'x')
                            end
                            return text)");
  const std::string day_file = state_path("day-Mira-1-1.state");
  EXPECT_EQ(browser.log_in().status, 302);
  EXPECT_EQ(read_file(day_file), "fromList [(\"ran\",\"x\")]\n");
  // set_state() sends pwd along, so it is read afresh after the login.
  pwd = shown_pwd();
  set_state("character", "run+automation+scripts", "no");
  EXPECT_EQ(browser.log_in().status, 302);
  EXPECT_EQ(read_file(day_file), "fromList [(\"ran\",\"x\")]\n");
  EXPECT_THAT(read_file(state_path("char-Mira.state")), HasSubstr("\"no\""));
}

TEST_F(Playing, ADamagedSessionFileCostsTheStateButNotTheGame) {
  // Relies on the session file coming last by name, after char- and day-. The assertion stops the
  // test before a wrong file is overwritten.
  const std::string file = state_path(files_in(state_path()).back());
  ASSERT_THAT(file, HasSubstr("/session-"));
  write_file(file, "damaged");
  EXPECT_THAT(browser.get("/main.php").body, HasSubstr("Welcome, Mira"));
  EXPECT_EQ(browser.get("/newchatmessages.php").status, 200);
  EXPECT_EQ(browser.log_in().status, 302);
  // This page needs the state, so it shows that the second login brought one back.
  EXPECT_THAT(browser.get("/custom-logs").body, HasSubstr("Mira-1"));
  EXPECT_EQ(read_file(file), "damaged");
  EXPECT_THAT(whole_console(),
              HasSubstr("loadstate exception: state file " + file + " is damaged\n"));
}

TEST_F(Playing, LeavesNoSecretInAnyLogOrOnTheConsole) {
  browser.post("/login.php", "loginname=Mira&password=hunter2");
  browser.post("/main.php?pwd=" + pwd, "password=hunter2");
  // The rejected login sent nothing, so this is the first request. The game must get the true
  // values, with the query's field put before that of the form.
  EXPECT_EQ(game.take_requests().at(0).body, "pwd=" + pwd + "&password=hunter2");
  browser.get("/submitnewchat.php?graf=/log+hello&pwd=" + pwd);
  browser.exchange("GET /bad|?pwd=" + pwd + "&password=hunter2 HTTP/1.1\r\n\r\n");
  // A second return value is an error, and its message quotes the first one: here the character
  // pane, which contains the hash.
  script("process-page.lua", "varnholt_debug_print(params) return text, 'quoted in the error'");
  browser.get("/charpane.php?pwd=" + pwd + "&response=d19e57");

  std::string shown = whole_console() + read_file(turn_log_path("Mira-1-detailed.txt"));
  for (const char* log :
       {"debug-log.txt", "lua-log.txt", "http-log.txt", "timing-log.txt", "files-downloaded.txt"}) {
    shown += read_file(log);
  }
  // substr(10) skips "PHPSESSID=" and leaves the bare session id.
  for (const std::string& secret : {pwd, "hunter2"s, "d19e57"s, browser.cookie.substr(10)}) {
    EXPECT_EQ(count_of(shown, secret), 0) << secret;
  }
}

}  // namespace
