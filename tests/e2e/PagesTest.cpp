/*
 * Follows pages from the game through the Lua scripts to the browser, with Mira logged in except
 * in the PagesWithoutState tests. A page is fetched and processed inside the intercept script's
 * submit_page, then automated, then printed; the tests read that path from marks in the body, from
 * the game's list of requests and from the logs and state files. Others cover what shares the
 * session with the pages, such as the status, the turn log, chat and the special pages. Taking the
 * paths or requests empties the game's list, so a check sees only what came since the last one.
 */
#include <regex>

#include "Text/Escape.h"
#include "Text/Print.h"
#include "Text/Strings.h"
#include "e2e/Playing.h"
#include "support/Memory.h"

namespace {

using Pages = Playing;

// Lets each script append its own name, so that the body of a reply tells which ones ran and in
// which order. The intercept mark also shows the request type and the parameters, the printer mark
// the final path and its parameters.
void mark_in_every_script() {
  write_file("scripts/intercept.lua",
             "local text, url = submit_page('GET', path) return text .. ' intercept ' .. "
             "request_type .. params, url");
  write_file("scripts/process-page.lua", "return text .. ' process'");
  write_file("scripts/automate.lua", "return text .. ' automate'");
  write_file("scripts/printer.lua", "return text .. ' printer ' .. path .. params");
}

// The extra slashes of the target are dropped, but the form keeps its order, its repeated b and
// its %FF as sent. The status of the login is still held, so the only status request is the one
// after the page.
TEST_F(Pages, ArriveByteForByteAndCostOneStatusRequest) {
  game.serve("/p.php", all_byte_values());
  const Reply reply = browser.post("///p.php", "b=1&a=%FF&b=2");
  EXPECT_EQ(
      reply.head,
      "HTTP/1.1 200 \r\nContent-Type: text/html; charset=UTF-8\r\nCache-Control: no-cache\r\n");
  EXPECT_EQ(reply.body, all_byte_values());
  const auto requests = game.take_requests();
  ASSERT_THAT(requests, SizeIs(2));
  EXPECT_EQ(requests[0].target + " " + requests[0].body + " " + requests[0].cookie,
            "/p.php b=1&a=%FF&b=2 " + browser.cookie);
  EXPECT_EQ(requests[1].path, "/api.php");
}

TEST_F(Pages, PassTheScriptsInOrderUnlessAutomationIsOff) {
  mark_in_every_script();
  game.redirect("/asked.php", "/got.php?r=2");
  game.serve("/got.php", "page");
  // The printer sees where the redirect ended, with the fields of the query, the redirect and the
  // form in that order. The scripts before it see only what the browser asked for, q and f.
  const std::string printer = R"( printer /got.php[("q","1"),("r","2"),("f","3")])";
  // The process mark stands before the intercept mark because process-page.lua has already run
  // when submit_page returns.
  const std::string scripted = R"(page process intercept POST[("q","1"),("f","3")] automate)";
  EXPECT_EQ(browser.post("/asked.php?q=1", "f=3").body, scripted + printer);
  // Only the exact word switches them off.
  const std::pair<std::string, std::string> settings[] = {
      {"no", "page process"}, {"No", scripted}, {"no+", scripted}};
  for (const auto& [setting, expected] : settings) {
    set_state("character", "run+automation+scripts", setting);
    EXPECT_EQ(browser.post("/asked.php?q=1", "f=3").body, expected + printer) << setting;
  }
  // A POST with an empty body has no form fields.
  const std::string empty_post = "POST" + browser.request_text("/asked.php?q=1").substr(3);
  EXPECT_EQ(
      browser.exchange(empty_post).body,
      R"(page process intercept GET[("q","1")] automate printer /got.php[("q","1"),("r","2")])");
}

TEST_F(Pages, AreEachFollowedByTheStatusWhichOnlyPagesCache) {
  for (const char* name : {"process-page.lua", "automate.lua", "printer.lua"}) {
    script(name, "return text");
  }
  // The status is fetched after each of the two submitted pages, and get_status_info() is then
  // answered from the one just fetched: two status requests in all, not three.
  script("intercept.lua", R"(submit_page('GET', '/a.php')
                             local text, url = submit_page('GET', '/b.php')
                             get_status_info()
                             return text, url)");
  // In chat nothing is kept between the calls, so each of the two costs a request of its own.
  script("chat.lua", "get_status_info() get_status_info() return text");
  // Counts the lines that open a session in the HTTP log. The number must stay the same over the
  // requests below.
  const auto opening_lines = [] { return count_of(read_file("http-log.txt"), "start]   ..."); };
  const int sessions = opening_lines();
  game.serve("/a.php", "a");
  game.serve("/b.php", "b");

  EXPECT_EQ(browser.get("/p.php").body, "b");
  EXPECT_THAT(game.take_paths(), ElementsAre("/a.php", "/api.php", "/b.php", "/api.php"));
  browser.get("/newchatmessages.php");
  EXPECT_THAT(game.take_paths(), ElementsAre("/newchatmessages.php", "/api.php", "/api.php"));

  // The session's timer goes on from one browser request to the next; chat is not logged.
  const std::string log = read_file("http-log.txt");
  EXPECT_EQ(opening_lines(), sessions);
  EXPECT_THAT(log, AllOf(HasSubstr("ms wait]   ... doing /a.php\n"), Not(HasSubstr("chat"))));
}

TEST_F(Pages, KeepWhatAFailedProcessingScriptStoredBeforeTheyGoOn) {
  game.serve("/p.php", "page");
  script("process-page.lua", "set_state('day', 'seen', path) return text, 'second'");
  // Reads the state file from within the request, right after submit_page. The value stored by
  // process-page.lua must be on disk by then, although that script failed on its second return
  // value.
  script("intercept.lua", R"(local text, url = submit_page('GET', '/p.php')
                             local file = io.open(os.getenv('VARNHOLT_DIRECTORY') ..
                                                  '/state/day-Mira-1-1.state')
                             local saved = file:read('*a')
                             file:close()
                             return text .. '|' .. saved, url)");
  script("automate.lua", "return text");
  script("printer.lua", "return text .. '|' .. path");
  const std::string message = R"(Lua call error, return values = [Just "page",Just "second"])";
  // A failed processing script leaves the text as it was fetched, here "page", and the later
  // scripts go on with it. The message is escaped in the banner but plain on the console.
  EXPECT_EQ(browser.get("/p.php").body,
            red_banner("process-page.lua error: " + Text::escape_html(message) + "\n") +
                "</pre>page|fromList [(\"seen\",\"/p.php\")]\n|/p.php");
  EXPECT_TRUE(proxy->await_console("Error processing page: " + message + "\n"));

  script("process-page.lua", "return text");
  script("printer.lua", "return text, path");
  // The stored value is still in the file from the first request, as the new process-page.lua
  // stores nothing. A failed printer hands on the text that it was given.
  const std::string unprinted = "page|fromList [(\"seen\",\"/p.php\")]\n";
  const std::string values = "[Just " + Text::print(unprinted) + ",Just \"/p.php\"]";
  EXPECT_EQ(browser.get("/p.php").body,
            red_banner("printer.lua error: Lua call error, return values = " +
                       Text::escape_html(values) + "\n") +
                "</pre>" + unprinted);
}

TEST_F(Pages, SurviveEachFailingScriptUnderABanner) {
  game.serve("/p.php", "page");
  // Each row holds the script that fails, the text expected after the banner, and what the console
  // says. Without a page from intercept.lua, the printer is the only script still to run, and it
  // gets the path /error. In the other rows only the failing script's mark is missing.
  const std::array<std::string, 3> cases[] = {
      {"intercept.lua", "{No page loaded.} printer /error[]", "intercept.lua error: "},
      {"process-page.lua", "page intercept GET[] automate printer /p.php[]",
       "Error processing page: "},
      {"automate.lua", "page process intercept GET[] printer /p.php[]", "automate.lua error: "},
      {"printer.lua", "page process intercept GET[] automate", "lua error: "}};
  for (const auto& [name, rest, console] : cases) {
    // Puts back the script that the round before replaced.
    mark_in_every_script();
    // Level 0 keeps Lua from adding a position to the message. The angle brackets show that the
    // banner escapes it.
    script(name, "error('<" + name + ">', 0)");
    EXPECT_THAT(browser.get("/p.php").body,
                AllOf(StartsWith(red_banner(name + " error: error running code (scripts/" + name +
                                            "):\n&lt;" + name + "&gt;\n")),
                      EndsWith("</pre>" + rest)));
    EXPECT_TRUE(proxy->await_console(console));
  }
  // The banner names printer.lua, but the console line for it does not.
  EXPECT_THAT(whole_console(), Not(HasSubstr("printer.lua error")));
}

TEST_F(Pages, LeaveEveryStepInTheDebugLog) {
  game.serve("/p", "page");
  // Drops what start-up and the login wrote, so that the log holds this one request.
  std::filesystem::remove("debug-log.txt");
  browser.post("/p", "a=1");
  // Without the time stamps, the figures, and the lines that have tests of their own.
  std::string log = std::regex_replace(read_file("debug-log.txt"),
                                       std::regex(R"(\[\d{4}-.{30}\] | \[ *[\d.]+ms\])"), "");
  // With the time stamps gone, a match can take a line with its line break and leave no remnant.
  // This has to come after the first replacement.
  log = std::regex_replace(
      log,
      std::regex("(lua-log|log-retrieval/(action|done)|write-map|wrote-map: \"(day|asc|sess)).*\n"),
      "");
  // The game's address changes with its port, so a fixed word takes its place.
  log = Text::replace_all(Text::replace_all(log, game.url(), "GAME/"), R"([("a","1")])", "FORM");
  EXPECT_EQ(log, R"(retrieve file: "proxy:/p"
logtime url: /p
proxy handler: /p [Just FORM]
logtime interval: loadstate: /p
proxy handler: state{True}, allparams [FORM]
page not specifically handled: /p
run-intercept: /p [FORM]
process page: /p [Just FORM]
logtime interval: setup turn log data
retrieve file: /p
log-retrieval/start: /p FORM
log-retrieval/start: /api.php?what=status,inventory&for=varnholt+2.11.1-invasion+by+Velbrin&format=json
logtime interval: fetchpage: /p
writing log: Mira-1-detailed.txt
logtime interval: log turn data: GAME/p
logtime interval: processed: /p
process-savestate: /p [Just FORM]
wrote-map: "char-Mira.state" [11]
processed: /p [Just FORM]
ran-intercept: /p [FORM]
run-automate: /p [FORM]
ran-automate: /p [FORM]
handling: GAME/p  <- /p [FORM]
handlereq: got uri: /p |  (from /p), size 4, params: Just FORM
handlereq: saving state
wrote-map: "char-Mira.state" [11]
logtime interval: printing: /p
wrote-map: "char-Mira.state" [11]
logtime interval: ** total to create response: /p
)");
}

// A bad status after the page must not put a banner on it; only the console tells of it.
TEST_F(Pages, AreKeptWhenOnlyTheStatusAfterThemFails) {
  game.serve("/api.php", "<html>Busy");
  EXPECT_THAT(browser.get("/adventure.php?snarfblat=1").body,
              AllOf(HasSubstr("a damp rat"), Not(HasSubstr("<pre"))));
  EXPECT_TRUE(proxy->await_console("status refresh exception: user error (the status API"));
  game.restore("/api.php");
  game.take_requests();
  browser.get("/main.php");
  // No usable status was left by the failure, so one is fetched before the page as well as after
  // it.
  EXPECT_THAT(game.take_paths(), ElementsAre("/api.php", "/main.php", "/api.php"));
}

TEST_F(Pages, LeaveLittleMemoryBehindAfterAScriptReadALargeStatus) {
  if (Support::under_a_sanitizer) GTEST_SKIP() << "The memory figures are the sanitizer's.";
  script("process-page.lua", "local status = get_status_info() return text");
  game.serve("/p.php", "page");
  // 12 << 20 is 12,582,912 bytes. Memory may grow by less than that, so not even one copy of the
  // status text may stay behind.
  constexpr long size = 12 << 20;
  game.serve("/api.php", large_status_text(size, R"({"id":7})"));
  const long before = proxy->status_figure("VmRSS");
  EXPECT_EQ(browser.get("/p.php").body, "page");
  // The next page waits until the worker is done with the first, and replaces its status.
  game.restore("/api.php");
  EXPECT_EQ(browser.get("/p.php").body, "page");
  // The figure is in units of 1024 bytes, so growth has to stay below 12,288 of them.
  EXPECT_LT((proxy->status_figure("VmRSS") - before) * 1024, size);
}

// The first page is still recorded, because the status from the login is in hand when it starts.
// The status after it shows the login page, so the second page finds none to make a record from
// and the turn log stays as it was.
TEST_F(Pages, AreServedWithoutATurnLogRecordWhileTheStatusShowsTheLoginPage) {
  game.serve("/p.php", "page");
  game.redirect("/api.php", "/login.php");
  const std::string turn_log = turn_log_path("Mira-1-detailed.txt");
  const std::string before = read_file(turn_log);
  EXPECT_THAT(browser.get("/p.php").body, AllOf(HasSubstr("page"), Not(HasSubstr("<pre"))));
  EXPECT_TRUE(proxy->await_console("\nnot logged in exception: NLIException\n"));
  const std::string logged = read_file(turn_log);
  EXPECT_GT(logged.size(), before.size());

  EXPECT_THAT(browser.get("/p.php").body, AllOf(HasSubstr("page"), Not(HasSubstr("<pre"))));
  EXPECT_TRUE(proxy->await_console("setup logdata not logged in exception: NLIException\n"));
  EXPECT_EQ(read_file(turn_log), logged);
}

// Another spelling in capitals goes to the game. A query does not matter: /custom-logs?x=1 is
// still answered by the program, without a request to the game.
TEST_F(Pages, GoToASpecialHandlerOnlyByItsExactPath) {
  game.serve("/Custom-Logs", "the game's own");
  EXPECT_EQ(browser.get("/Custom-Logs").body, "the game's own");
  EXPECT_THAT(game.take_paths(), ElementsAre("/Custom-Logs", "/api.php"));
  EXPECT_THAT(browser.get("/custom-logs?x=1").body, HasSubstr("Mira-1"));
  EXPECT_THAT(game.take_paths(), IsEmpty());
}

using PagesWithoutState = Running;

// Without state even /custom-logs is fetched from the game, and printer.lua still runs. Two pages
// are asked for but only one warning may appear, and no state file may be written.
TEST_F(PagesWithoutState, AreFetchedPlainlyAndOnlyTheSpecialOnesWarn) {
  script("printer.lua", "return 'printed ' .. path");
  game.serve("/custom-logs", "not ours");
  EXPECT_EQ(browser.get("/login.php").body, "printed /login.php");
  EXPECT_EQ(browser.get("/custom-logs").body, "printed /custom-logs");
  const std::string console = whole_console();
  const std::string warning =
      "\nError: Can't read state! Don't log in for the first time in a day while in a fight or "
      "choice noncombat, and don't log in while in valhalla!\n";
  EXPECT_EQ(count_of(console, "\nmeh, nolog handle\n"), 1);
  EXPECT_EQ(count_of(console, warning), 1);
  EXPECT_LT(console.find("meh, nolog handle"), console.find(warning));
  const std::string log = read_file("debug-log.txt");
  EXPECT_EQ(count_of(log, "] handlereq: no state yet\n"), 2);
  EXPECT_THAT(log, Not(HasSubstr("saving state")));
  EXPECT_THAT(files_in(state_path()), IsEmpty());
}

TEST_F(PagesWithoutState, OfTheAfterlifeReloadNothingWhenTheGameMovesOn) {
  game.redirect("/charsheet.php", "/fight.php");
  ASSERT_EQ(browser.log_in().status, 302);
  const std::string pwd = shown_pwd();
  // Has to come after shown_pwd(): this printer drops the text of the page, and with it the hash.
  script("printer.lua", "return 'printed ' .. path");
  game.take_requests();
  const Reply reply = browser.post("/valhalla.php", "action=ascend&pwd=" + pwd);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "printed /main.php");
  const std::vector<std::string> paths = game.take_paths();
  // The character sheet is asked for once after the ascension, although the game leads on to
  // /main.php; more would mean another attempt to load the state.
  EXPECT_EQ(std::count(paths.begin(), paths.end(), "/charsheet.php"), 1) << Text::join(paths, " ");
  EXPECT_THAT(whole_console(), HasSubstr("\nError: Can't read state! "));
}

// Only a POST with action=ascend and the right hash starts the new ascension. The same fields in a
// GET, or a wrong hash, leave the number at 1; the accepted POST gives 2 in its own reply already,
// and later pages write to a second turn log.
TEST_F(Pages, AfterTheAfterlifeBelongToTheNewAscension) {
  EXPECT_THAT(browser.get("/valhalla.php").body,
              AllOf(HasSubstr(R"(<form method=post action="valhalla.php">)"),
                    HasSubstr(R"(name=pwd value=")" + pwd + '"')));
  game.take_requests();
  script("printer.lua", "return get_state('session', 'ascension number')");
  EXPECT_EQ(browser.get("/valhalla.php").body, "1");
  EXPECT_THAT(game.take_paths(), ElementsAre("/valhalla.php", "/api.php"));
  const std::string ascend = "action=ascend&pwd=" + pwd;
  EXPECT_EQ(browser.get("/valhalla.php?" + ascend).body, "1");
  EXPECT_EQ(browser.post("/valhalla.php", "action=ascend&pwd=wrong").body, "1");
  EXPECT_EQ(browser.post("/valhalla.php", ascend).body, "2");
  EXPECT_EQ(browser.get("/main.php").body, "2");
  EXPECT_THAT(files_in(turn_log_path()), ElementsAre("Mira-1-detailed.txt", "Mira-2-detailed.txt"));
}

// While one page is stalled, a second must wait for its turn, but chat goes through.
TEST_F(Pages, TakeTurnsWhileChatGoesOn) {
  StalledPage stalled(game, "/slow.php");
  auto first = std::async(std::launch::async, [&] { return browser.get("/slow.php"); });
  stalled.await_request();
  Platform::Stream second = browser.connect();
  ASSERT_TRUE(second.write(browser.request_text("/main.php")));

  browser.get("/submitnewchat.php?graf=hi&pwd=" + pwd);
  EXPECT_EQ(browser.get("/newchatmessages.php").body, "Mira: hi<br>");
  // /main.php was sent before the chat requests and is absent here, so it has not reached the game
  // yet.
  EXPECT_THAT(game.take_paths(),
              ElementsAre("/slow.php", "/submitnewchat.php", "/newchatmessages.php"));
  // Replaces the promise, which breaks the old one. That makes its future ready and ends the wait
  // inside the game.
  stalled.release();
  EXPECT_EQ(first.get().body, "at last");
  EXPECT_THAT(read_reply(second).body, HasSubstr("Welcome"));
}

TEST_F(Pages, OfChatPassOnlyTheChatScriptAndOnlyWhenPolled) {
  for (const char* path : {"/newchatmessages.php", "/submitnewchat.php", "/favicon.ico"}) {
    game.serve(path, "text");
  }
  script("chat.lua", "return text .. params");
  const Reply poll = browser.get("/newchatmessages.php?a=1");
  // A chat reply has a bare status line and no headers. The expected text also pins that the
  // query's field reaches the script twice.
  EXPECT_EQ(poll.head + poll.body,
            "HTTP/1.1 200 \r\n"
            R"(text[("a","1"),("a","1")])");
  EXPECT_EQ(
      browser.get("/submitnewchat.php?graf=/logout").body + browser.get("/favicon.ico?v=2").body,
      "texttext");
  // An empty script returns no value, which is an error. The chat text must still arrive, without
  // a banner.
  script("chat.lua", "");
  EXPECT_EQ(browser.get("/newchatmessages.php").body, "text");
  EXPECT_TRUE(proxy->await_console("chat error: Lua chat call error, return values = []\n"));
}

// The decoded text goes into the log as it is, <ghost>, while the reply shows it escaped.
TEST_F(Pages, AChatNoteGoesIntoTheTurnLogAndNotToTheGame) {
  EXPECT_EQ(browser.get("/submitnewchat.php?graf=/addnote+%3Cghost%3E").body,
            "<font color=green>{Added log note: &lt;ghost&gt;}</font><br>");
  EXPECT_THAT(read_file(turn_log_path("Mira-1-detailed.txt")),
              EndsWith(R"(("message","\"Note: <ghost>\""),("reason","\"/addnote\"")])"
                       "\n"));
  EXPECT_THAT(game.take_paths(), IsEmpty());
}

// Closing a TCP connection with input still unread can reset it and cost the client the end of the
// reply. The page is large enough for such a loss to show.
TEST_F(Pages, AreNotLostToBytesThatFollowTheRequest) {
  const std::string page(4'000'000, 'x');
  game.serve("/favicon.ico", page);
  for (const std::string& extra : {"\r\n"s, std::string(16'000'000, 'y')}) {
    // Compared inside EXPECT_TRUE so that a failure prints the size of the extra bytes and not
    // megabytes of text.
    EXPECT_TRUE(browser.exchange(browser.request_text("/favicon.ico") + extra).body == page)
        << extra.size();
  }
}

}  // namespace
