// The real program, with the starter scripts, between a client and the practice game.

#include <benchmark/benchmark.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "Platform/Files.h"
#include "Text/Match.h"
#include "Text/Strings.h"
#include "bench/Page.h"
#include "bench/Status.h"
#include "support/Browser.h"
#include "support/Memory.h"
#include "support/Proxy.h"
#include "support/TestGame.h"

namespace {

using namespace Support;

struct Installed : Sandbox {
  Installed() { install_varnholt(*this); }
};

/// Mira, logged in, with a page of the given size at /page.php.
struct Session {
  // The members are all built before this body runs, so the proxy is already there when the page
  // is put up and the login goes through it.
  explicit Session(std::size_t page_size) : page(made_up_page(page_size)) {
    game.serve("/page.php", page);
    browser.log_in();
  }

  // For the memory figures of the process status, which count in kB: 51,200 becomes 50.
  double megabytes(const std::string& figure) const {
    return static_cast<double>(proxy.status_figure(figure)) / 1024;
  }

  // The order of the members matters: the proxy needs the installation and the game's address, and
  // the browser needs the proxy's port. They are destroyed in reverse, so the proxy ends while its
  // game and its installation still exist.
  std::string page;
  Installed installation;
  TestGame game;
  Proxy proxy{installation, {game.url()}};
  Browser browser{proxy.port()};
};

void Page(benchmark::State& state, bool through_proxy) {
  const Session session(state.range(0));
  // The direct browser talks to the game's own port and has not logged in; the difference between
  // the two variants is what the proxy costs.
  const Browser browser = through_proxy ? session.browser : Browser(session.game.port());
  while (state.KeepRunning()) {
    if (browser.get("/page.php").body != session.page) state.SkipWithError("wrong page");
  }
}

void at_three_sizes(benchmark::internal::Benchmark* page) {
  // Real time is reported because this thread mostly waits for replies, which its own CPU time
  // would not show.
  page->Arg(5'000)->Arg(50'000)->Arg(500'000)->UseRealTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(Page, direct, false)->Apply(at_three_sizes);
BENCHMARK_CAPTURE(Page, proxied, true)->Apply(at_three_sizes);

/// 64 clients share `requests`, pages and chat polls in turn. Returns how many went wrong.
int put_under_load(const Session& session, int requests) {
  // Each client takes a number with left--, which yields the value before the decrement. With 1000
  // requests the numbers 1000 to 1 are each handed out once; then every client draws 0 or less and
  // stops.
  std::atomic<int> left = requests;
  std::atomic<int> wrong = 0;
  std::vector<std::jthread> clients(64);
  for (std::jthread& client : clients) {
    client = std::jthread([&] {
      for (int number = 0; (number = left--) > 0;) {
        // Even numbers poll the chat and odd ones fetch the page, so 1000 requests are 500 of
        // each. A chat poll must come back empty.
        const bool chat = number % 2 == 0;
        const Reply reply = session.browser.get(chat ? "/newchatmessages.php" : "/page.php");
        if (reply.status != 200 || reply.body != (chat ? "" : session.page)) ++wrong;
      }
    });
  }
  // Destroying the threads joins them. Without this the return value would be read while clients
  // still count, since locals are destroyed only after it is copied.
  clients.clear();
  return wrong;
}

void Load(benchmark::State& state) {
  const Session session(50'000);
  while (state.KeepRunning()) {
    // Both rounds hit the same proxy, so the second label counts the total: 1000 and then 4000
    // more make 5000. Figures that grow from one label to the next show what requests leave
    // behind.
    for (const auto& [requests, label] : {std::pair(1000, "@1000"), std::pair(4000, "@5000")}) {
      if (put_under_load(session, requests) > 0) state.SkipWithError("wrong replies");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));  // The last threads end.
      // Names a counter after the figure and the round, such as "MB@1000".
      const auto note = [&, at = std::string(label)](const char* name, auto figure) {
        state.counters[name + at] = static_cast<double>(figure);
      };
      note("MB", session.megabytes("VmRSS"));
      note("threads", session.proxy.status_figure("Threads"));
      note("descriptors", session.proxy.open_descriptors());
    }
    // The peak covers the proxy's whole life, so one reading after both rounds is enough.
    state.counters["peak_MB"] = session.megabytes("VmHWM");
  }
}
// A second iteration would add to the same proxy, and the labels would no longer tell its total.
BENCHMARK(Load)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

/// One page while the game's status text is large, as the program's own figures: the peak over what
/// it held before, as a multiple of the text, and what it holds afterwards.
void LargeStatusPage(benchmark::State& state, const std::string& row) {
  Session session(5'000);
  const std::string status = large_status_text(large_status_size, row);
  // Put up only after the login in Session, and before the first reading of memory, so the rise
  // belongs to the pages fetched below.
  session.game.serve("/api.php", status);
  const double before = session.megabytes("VmRSS");
  while (state.KeepRunning()) {
    if (session.browser.get("/page.php").body != session.page) state.SkipWithError("wrong page");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // The worker has let go of all.
  const double text = static_cast<double>(status.size()) / (1024 * 1024);
  // For a text of 44.8 MB, a peak of 109.6 MB over 20 MB held before gives 2.
  state.counters["peak_x"] = (session.megabytes("VmHWM") - before) / text;
  state.counters["after_MB"] = session.megabytes("VmRSS") - before;
}

// Registers one benchmark for each row shape while the globals are initialized, which is before
// main() runs them. The value itself carries nothing.
const bool large_status_pages = [] {
  for (const auto& [shape, row] : large_status_rows) {
    benchmark::RegisterBenchmark((std::string("LargeStatusPage/") + shape).c_str(), LargeStatusPage,
                                 row)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
  }
  return true;
}();

/// Plays some turns, then repeats their records, with the turns counting on, up to 300 MB.
void write_large_log(Session& session) {
  const std::string file = turn_log_path("Mira-1-detailed.txt");
  // Seeds 1 to 9 go to snarfblat 1, seeds 10 to 19 to 2 and seed 20 to 3. The summary that
  // LargeLogSummary expects rests on those first nine turns.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    session.game.serve("/adventure.php", made_up_page(session.page.size(), seed));
    session.browser.get("/adventure.php?snarfblat=" + std::to_string(seed / 10 + 1));
  }
  // The log must be read before the stream below opens it, because opening it for writing empties
  // it.
  const std::string played = Platform::read_file(file);
  // The quotes are escaped twice, as in a text printed inside another printed text. With the "0"
  // added below, only counts that begin with 0 are found.
  const std::string before_turns = R"(turnsthisrun\\\":\\\")";
  std::ofstream log(file);
  // The size is checked between whole copies, so the file ends with a complete one, a little above
  // the limit. The turn goes up with each line and is not reset for the next copy.
  for (int turn = 0; log.tellp() < 300'000'000;) {
    for (const std::string_view line : Text::lines(played)) {
      log << Text::replace_all(std::string(line), before_turns + "0",
                               before_turns + std::to_string(turn++))
          << '\n';
    }
  }
}

void LargeLogSummary(benchmark::State& state, bool compressed) {
  Session session(state.range(0));
  write_large_log(session);
  // Ascending needs the pwdhash from the character pane. Waiting for the console line keeps the
  // compression out of the timed part.
  if (compressed) {
    const std::string pane = session.browser.get("/charpane.php").body;
    session.browser.post("/valhalla.php",
                         "action=ascend&pwd=" + Text::getMatchStr("pwdhash = \"([^\"]+)", pane));
    session.browser.log_in();
    session.proxy.await_console("compression ok");
  }
  while (state.KeepRunning()) {
    const std::string summary = session.browser.get("/custom-logs?which=Mira-1").body;
    if (!summary.starts_with("<html><pre>[1-9] The Mossy Cellar\n")) {
      state.SkipWithError("wrong summary");
    }
  }
  // This peak also includes the turns played and, in the compressed variant, the compression.
  state.counters["peak_MB"] = session.megabytes("VmHWM");
}

void once(benchmark::internal::Benchmark* summary) {
  summary->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
}
// The argument is the page size of the played turns. The log has about the same size each time, so
// small pages mean many more records in it.
BENCHMARK_CAPTURE(LargeLogSummary, plain, false)->Arg(500)->Arg(50'000)->Apply(once);
BENCHMARK_CAPTURE(LargeLogSummary, compressed, true)->Arg(50'000)->Apply(once);

}  // namespace
