/*
 * Runs the program through its start and its end: interrupts during a request or a script, odd and
 * unusable ports, missing scripts or resources, and the check of the data cache. The fixture has
 * already started one program on the practice game. Tests either replace it with start() or run
 * further ones beside it, and the one it holds at the end must still stop with 0.
 */
#include "e2e/Playing.h"

namespace {

using StartUp = Running;

// The page is never released before the stop, so the browser's connection ends without a reply,
// which reads as status 0.
TEST_F(StartUp, ServesUntilItIsInterruptedAlsoInMidRequest) {
  StalledPage stalled(game, "/main.php");
  auto reply = std::async(std::launch::async, [&] { return browser.get("/main.php"); });
  stalled.await_request();
  EXPECT_EQ(proxy->stop(), 0);
  EXPECT_THAT(proxy->console(),
              AllOf(StartsWith("Starting...\n"),
                    EndsWith("mainError: user interrupt\nDone! (main finished)\n")));
  EXPECT_EQ(reply.get().status, 0);
}

TEST_F(StartUp, IsInterruptedAlsoWhileAScriptWaitsForAChildThatCanBeToo) {
  // The first command interrupts its own shell, so "deaf" is printed only if children ignore
  // SIGINT. The second prints the signals that the program ignores meanwhile. The third runs until
  // the program is gone, so only an interrupt can end the wait.
  script("printer.lua", R"(os.execute('kill -INT $$; echo deaf')
                           os.execute('grep SigIgn /proc/$PPID/status')
                           os.execute('echo waiting; while kill -0 $PPID 2>&-; do sleep 0.01; done'))");
  const auto reply = std::async(std::launch::async, [&] { return browser.get("/"); });
  ASSERT_TRUE(proxy->await_console("waiting\n"));
  const std::string console = whole_console();
  EXPECT_THAT(console, Not(HasSubstr("deaf")));
  // Were Ctrl-C ignored while a command runs, the kernel could hand it to a thread that drops it.
  const auto ignored = Text::only_group("SigIgn:\t([0-9a-f]+)", console);
  ASSERT_TRUE(ignored) << console;
  // Signal n has bit n - 1. SIGINT is 2, so a mask ending in 2 fails, while 1000, which is signal
  // 13, passes.
  EXPECT_EQ(std::stoull(*ignored, nullptr, 16) & (1U << (SIGINT - 1)), 0U) << *ignored;
}

TEST_F(StartUp, TakesThePortModulo65536AndOnlyWarnsOfMissingScripts) {
  std::filesystem::remove_all("scripts");
  const ReservedPort port;
  // For port 40000 this gives " -25536", and -25536 + 65536 = 40000. The leading blank is accepted
  // too.
  start({game.url(), " " + std::to_string(port.number() - 65536)});
  EXPECT_THAT(
      Browser(port.number()).get("/").body,
      AllOf(HasSubstr(red_banner("printer.lua error: scripts/printer.lua: open: No such file")),
            HasSubstr("Any name will do")));
  EXPECT_THAT(
      whole_console(),
      AllOf(StartsWith(
                "WARNING: Trying to start without required files in the \"scripts\" directory.\n"
                "         Did you unzip the files correctly?\n"),
            Not(HasSubstr("Starting..."))));
}

TEST_F(StartUp, FailsWithoutAUsablePortOrResources) {
  browser.get("/");
  const std::string taken = std::to_string(game.port());
  const std::pair<std::string, std::string> cases[] = {
      {taken, "port " + taken + ": listen: Address already in use"},
      {"80 ", "VARNHOLT_PORT \"80 \" is not a port number"},
      {"", "VARNHOLT_PORT \"\" is not a port number"},
      {"8o", "VARNHOLT_PORT \"8o\" is not a port number"}};
  for (const auto& [port, reason] : cases) {
    Proxy second(sandbox, {game.url(), port});
    EXPECT_EQ(second.await_exit(), 1);
    EXPECT_EQ(second.console(), "Starting...\nmainError: " + reason + "\nDone! (main finished)\n");
  }
  // One line from the fixture's program and one from each of the four above, so a bad port is
  // noticed only after this step.
  EXPECT_EQ(count_of(read_file("debug-log.txt"), "] runproxyserver\n"), 5);

  std::filesystem::rename(sandbox.root() / "Resources", sandbox.root() / "moved");
  Proxy homeless(sandbox, {game.url()});
  EXPECT_EQ(homeless.await_exit(), 1);
  EXPECT_THAT(homeless.console(),
              MatchesRegex("varnholt: .*/Resources: enter directory: [^\n]*\n"));
}

TEST_F(StartUp, ChecksTheDataCacheFirstAndAgainForEveryPage) {
  browser.get("/");
  proxy->stop();
  // An unreadable stamp shows each check without leading to a download.
  std::filesystem::remove("cache/data/last_update");
  // A directory under that name cannot be read as a file. Only the last level is created, so the
  // first run must have made cache/data.
  std::filesystem::create_directory("cache/data/last_update");
  start({game.url()});
  EXPECT_EQ(browser.get("/favicon.ico").status, 200);
  EXPECT_EQ(browser.get("/").status, 200);
  // One message comes from the start and one from the page.
  EXPECT_TRUE(proxy->await_console("Cannot use the stamps", 2));
  EXPECT_THAT(whole_console(), StartsWith("Starting...\nCannot use the stamps"));
}

}  // namespace
