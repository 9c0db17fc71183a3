/*
 * Disturbs the running proxy in one way or another per test: kills, a full disk, odd files, limits
 * on descriptors and memory, a failing game, misbehaving browsers. The usual course is to set up
 * the fault, look for its message on the page or the console, lift it where needed, and then load
 * an ordinary page to show that the program still works. Limits are applied to the process while
 * it runs, without a restart.
 */
#include <sys/stat.h>

#include <list>
#include <random>

#include "State/MapFiles.h"
#include "e2e/Playing.h"
#include "support/ScriptedPeer.h"

namespace {

class Faults : public Playing {
 protected:
  // A write beyond RLIMIT_FSIZE then fails with an error that can be reported, where the signal
  // would end the process.
  static void SetUpTestSuite() { std::signal(SIGXFSZ, SIG_IGN); }  // The program inherits it.

  void expect_to_be_served() const {
    // Error banners are pre elements, so a page without one was served with no error shown.
    EXPECT_THAT(browser.get("/main.php").body,
                AllOf(HasSubstr("Welcome, Mira"), Not(HasSubstr("<pre"))));
  }

  std::list<Platform::Stream> open_idle_connections(int count) const {
    std::list<Platform::Stream> idle;
    std::generate_n(std::back_inserter(idle), count, [&] { return browser.connect(); });
    return idle;
  }
};

TEST_F(Faults, AKillAtAnyMomentLosesNoAnsweredChange) {
  // Each page makes count one character longer in three sets and answers the new length, so the
  // answer says how much must be on disk.
  script("intercept.lua", R"(local count = get_state('day', 'count'):len() + 1
                             for _, set in ipairs{'session', 'ascension', 'day'} do
                               set_state(set, 'count', ('x'):rep(count))
                             end
                             return count, path)");
  std::minstd_rand random;
  for (int round = 0; round < 15; ++round) {
    browser.get("/count");
    const auto start_time = std::chrono::steady_clock::now();
    std::size_t answered = std::stoul(browser.get("/count").body);
    const auto page_time = std::chrono::steady_clock::now() - start_time;

    Platform::Stream last = browser.connect();
    ASSERT_TRUE(last.write(browser.request_text("/count")));
    // Sleeps between 0 and 99/80 of a page's time, so the kill can fall before, during or after
    // the writes.
    std::this_thread::sleep_for(page_time * (random() % 100) / 80);  // Only picks the moment.
    start({game.url()});
    // A reply that still arrived raises the bar: its change counts as answered too.
    if (const Reply reply = read_reply(last); !reply.body.empty()) {
      answered = std::stoul(reply.body);
    }

    for (const std::string& file : files_in(state_path())) {
      if (!file.ends_with(".state")) continue;
      Text::Map map = State::read_map_file(file);
      if (file.starts_with("char-") || file.starts_with("daymap-")) continue;
      // Larger is fine: the last change may have been stored without its reply getting out.
      EXPECT_GE(map["count"].size(), answered) << file;
    }
  }
  EXPECT_EQ(browser.get("/count").status, 200);
  EXPECT_THAT(files_in(state_path()), Each(Not(StartsWith("temp-file"))));
}

TEST_F(Faults, WhatAKillLeftOfAWriteGoesAtTheNextStart) {
  write_file(state_path("temp-file123.tmp"), "fromList []\n");
  start({game.url()});
  expect_to_be_served();
  EXPECT_THAT(files_in(state_path()), Each(Not(StartsWith("temp-file"))));
}

TEST_F(Faults, ABrowsersHeadersAddNoLineToWhatTheGameIsSent) {
  const ScriptedPeer::Act json{http_answer("{}")};
  ScriptedPeer peer({json, json, json});
  start({peer.url()});
  Platform::Stream connection = browser.connect();
  // The bare carriage returns do not end a header here, but another reader might take them for
  // line ends; what is sent on has a space instead.
  ASSERT_TRUE(connection.write("GET /p.php HTTP/1.1\r\nCookie: " + browser.cookie +
                               "\rInjected: 1\r\nUser-Agent: a\rInjected: 2\r\n\r\n"));
  EXPECT_EQ(read_reply(connection).body, "{}");
  const std::vector<std::string>& received = peer.finish();
  EXPECT_THAT(received, Contains(StartsWith("GET /p.php ")));
  for (const std::string& request : received) {
    EXPECT_THAT(request, Not(AnyOf(HasSubstr("\rInjected"), HasSubstr("\nInjected"))));
    EXPECT_THAT(request, HasSubstr(" Injected: 1"));
  }
}

TEST_F(Faults, AFileThatIsNoRegularOneIsAReadErrorThatHoldsNothingUp) {
  const std::string log_file = turn_log_path("Mira-1-detailed.txt");
  std::filesystem::remove(log_file);
  // Opening a pipe for writing without a reader fails at once in non-blocking mode; a plain open
  // would wait for a reader.
  ASSERT_EQ(::mkfifo(log_file.c_str(), 0600), 0);
  EXPECT_THAT(browser.get("/main.php").body,
              HasSubstr(log_file + ": open: No such device or address"));
  const std::string day_file = state_path("day-Mira-1-1.state");
  std::filesystem::remove(day_file);
  ASSERT_EQ(::mkfifo(day_file.c_str(), 0600), 0);
  std::filesystem::remove("scripts/printer.lua");
  // Reading this to its end would never finish, so the file type has to be checked first.
  std::filesystem::create_symlink("/dev/zero", "scripts/printer.lua");
  for (int page = 0; page < 2; ++page) {
    EXPECT_THAT(browser.get("/main.php").body,
                AllOf(HasSubstr("Welcome, Mira"),
                      HasSubstr(red_banner("printer.lua error: scripts/printer.lua: read: not a "
                                           "regular file"))));
  }
  EXPECT_THAT(whole_console(),
              HasSubstr("loadstate exception: " + day_file + ": read: not a regular file\n"));
}

TEST_F(Faults, AGameThatBreaksOffCostsThatOneRequest) {
  const ScriptedPeer::Act status{http_answer("{}")};
  // The second answer promises 9 bytes but brings only the 4 of half.
  const std::pair<ScriptedPeer::Act, std::string> cases[] = {
      {{"", 1, true}, "getresps [Left ErrorReset]"},
      {{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf"}, "getresps [Left ErrorClosed]"}};
  for (const auto& [fault, message] : cases) {
    const ScriptedPeer broken({status, fault, fault, status, {http_answer("whole")}, status});
    start({broken.url()});
    EXPECT_THAT(browser.get("/p.php").body,
                AllOf(HasSubstr(message), EndsWith("{No page loaded.}")));
    // A page outlives the lost answer with a banner and a placeholder body; the chat request fails
    // with 500.
    const Reply chat = browser.get("/newchatmessages.php");
    EXPECT_EQ(chat.status, 500);
    EXPECT_THAT(chat.body, HasSubstr(message));
    EXPECT_TRUE(proxy->await_console("msw Some: user error (" + message));
    EXPECT_EQ(browser.get("/p.php").body, "whole");
  }
  const ReservedPort nobody;
  start({nobody.url()});
  EXPECT_THAT(browser.get("/p.php").body, HasSubstr("connect: Connection refused"));
  EXPECT_EQ(browser.log_in().status, 500);
}

TEST_F(Faults, AFullDiskIsReportedAndLeavesTheOldFilesWhole) {
  set_state("character", "k", "old");
  const std::string log_file = turn_log_path("Mira-1-detailed.txt");
  const std::vector<std::string> files = files_in(state_path());
  const std::string log = read_file(log_file);
  // The log has 10 bytes left to grow. The state file below goes beyond the limit: its value alone
  // is as long as the log, and the text around it adds 20 bytes.
  proxy->limit(RLIMIT_FSIZE, log.size() + 10);

  const Reply refused = set_state("character", "k", std::string(log.size(), 'x'));
  EXPECT_EQ(refused.status, 500);
  EXPECT_THAT(refused.body, HasSubstr("write: File too large"));
  EXPECT_THAT(browser.get("/main.php").body, HasSubstr(log_file + ": write: File too large"));
  EXPECT_EQ(read_file(state_path("char-Mira.state")), "fromList [(\"k\",\"old\")]\n");
  // Whatever part of the new entry fitted must not remain.
  EXPECT_EQ(read_file(log_file), log);
  EXPECT_EQ(files_in(state_path()), files);

  proxy->limit(RLIMIT_FSIZE, RLIM_INFINITY);
  expect_to_be_served();
}

TEST_F(Faults, AnUnusableDataDirectoryIsReportedAndTheGameGoesOn) {
  std::filesystem::rename(sandbox.root() / "data", sandbox.root() / "moved");
  // A plain file where the directory was makes the paths below it fail with Not a directory.
  write_file(sandbox.root() / "data", "");
  expect_to_be_served();
  EXPECT_THAT(whole_console(),
              ContainsRegex("loadstate exception: [^\n]*/data/state/[^\n]*: Not a directory"));
}

TEST_F(Faults, AFloodBeyondTheDescriptorLimitPasses) {
  proxy->limit(RLIMIT_NOFILE, 48);
  auto idle = open_idle_connections(100);
  ASSERT_TRUE(proxy->await_console("accept: Too many open files"));
  idle.clear();
  // One message per connection: those that had to wait were accepted in the end as well.
  ASSERT_TRUE(proxy->await_console("recverror ErrorClosed\n", 100));
  // The last of those threads may hold their sockets for an instant longer.
  while (proxy->open_descriptors() > 24) std::this_thread::yield();
  expect_to_be_served();
  EXPECT_EQ(count_of(whole_console(), "accept: "), 1);
}

TEST_F(Faults, AThreadThatCannotStartFailsOnlyItsRequest) {
  if (Support::under_a_sanitizer) GTEST_SKIP() << "A sanitizer needs its address space.";
  // VmSize is in KiB and the limit in bytes. This leaves 1 MiB to grow, less than the stack a new
  // thread usually reserves.
  proxy->limit(RLIMIT_AS, (proxy->status_figure("VmSize") + 1024) * 1024);
  const auto idle = open_idle_connections(20);
  ASSERT_TRUE(proxy->await_console("proxyError IO: thread: start: "));
  proxy->limit(RLIMIT_AS, RLIM_INFINITY);
  expect_to_be_served();
}

TEST_F(Faults, ABrowserThatLeavesOrBabblesDisturbsNobody) {
  // Far more than socket buffers usually hold, so the proxy is still sending when the block ends
  // and the connection closes.
  game.serve("/favicon.ico", std::string(16'000'000, 'x'));
  {
    Platform::Stream leaving = browser.connect();
    ASSERT_TRUE(leaving.write(browser.request_text("/favicon.ico")));
    EXPECT_EQ(*leaving.read_line(), "HTTP/1.1 200 \r\n");
  }
  EXPECT_EQ(browser.exchange("hello\r\n\r\n").status, 0);
  EXPECT_TRUE(proxy->await_console("recverror ErrorParse \"parseRequestHead "));
  expect_to_be_served();
}

TEST_F(Faults, AMessageOfAbsurdSizeIsRefused) {
  // Short enough in bytes, but its million separators make 1,000,001 empty fields.
  EXPECT_EQ(browser.post("/main.php", std::string(1'000'000, '&')).status, 0);
  EXPECT_TRUE(proxy->await_console("recverror ErrorParse \"receiveHTTP Too many fields\"\n"));
  EXPECT_EQ(browser.get("/" + std::string(5'000'000, 'x')).status, 0);
  EXPECT_TRUE(proxy->await_console("recverror ErrorMisc \"the message is too long\"\n"));
  game.serve("/favicon.ico", std::string(70'000'000, 'x'));
  EXPECT_THAT(browser.get("/favicon.ico").body, HasSubstr("the message is too long"));
  expect_to_be_served();
}

TEST_F(Faults, AClosedConsoleChangesNothing) {
  start({.server = game.url(), .console_closed = true});
  // The script's print has nowhere to go and must still let the page through.
  script("printer.lua", "print('to nobody') return text");
  EXPECT_EQ(browser.log_in().status, 302);
  expect_to_be_served();
}

}  // namespace
