// Reading the game's status text, inside this process: the time for a normal one, and the memory
// that a large one takes at the peak and keeps afterwards.

#include "bench/Status.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "LogParser/LogLine.h"
#include "Qor/Api.h"
#include "support/Memory.h"

namespace {

using Support::forget_own_peak;
using Support::large_status_text;

// The same figures that Serving.cpp takes from the proxy, here for the benchmark's own process and
// in kB.
long own_figure(const std::string& name) { return Support::status_figure("self", name); }

/// The calls that a page makes on the status text.
struct Reading {
  const char* name;
  void (*read)(const std::string& text);
};

// The result refers to the text and does not own it, so the text must outlive it. The readings use
// it within a single expression. Apart from the status, only the server's address is filled in.
Qor::ConnRefT caching(const std::string& text) {
  return {.connCookie = {},
          .connUserAgent = {},
          .connServerUri = Qor::Util::ServerUri("http://127.0.0.1/"),
          .connGetConnection = {},
          .connProcessPage = {},
          .connFetchPages = {},
          .connFetchPagesRaw = {},
          .connStateRef = {},
          // A copy, as the cache gives.
          .connApiStatus = [&text](const auto&) { return text; },
          .connSessionData = {}};
}

// None of these lambdas captures anything, which lets them convert to the plain function pointer
// in Reading.
const Reading readings[] = {
    {"check",
     [](const std::string& text) { benchmark::DoNotOptimize(Text::json_object_refusal(text)); }},
    {"status",
     [](const std::string& text) { benchmark::DoNotOptimize(Qor::getApiStatus(caching(text))); }},
    {"logged",
     [](const std::string& text) { benchmark::DoNotOptimize(LogParser::status_member(text)); }},
};

void LargeStatus(benchmark::State& state, const std::string& row, Reading reading) {
  // The text is in place before the first measurement, so the figures show what reading adds to
  // it. Trimming first hands back what building it left over, and forgetting the peak afterwards
  // keeps the building out of VmHWM.
  const std::string text = large_status_text(large_status_size, row);
  ::malloc_trim(0);
  const long before = own_figure("VmRSS");
  forget_own_peak();
  for (auto _ : state) reading.read(text);
  const double megabyte = 1024;
  state.counters["text_MB"] = static_cast<double>(text.size()) / (1024 * 1024);
  // The rise is in kB and the text in bytes: a rise of 91,797 kB over 47,000,000 bytes gives about
  // 2.
  state.counters["peak_x"] =
      static_cast<double>(own_figure("VmHWM") - before) * 1024 / static_cast<double>(text.size());
  state.counters["after_MB"] = static_cast<double>(own_figure("VmRSS") - before) / megabyte;
}

// Has no fixed number of iterations, unlike the large one, since a single reading is too short to
// time.
void NormalStatus(benchmark::State& state, Reading reading) {
  const std::string text =
      R"({"status":{"pwd":"0badc0de","turnsthisrun":"12","lastadv":{"name":"The Mossy Cellar",)"
      R"("link":"adventure.php?snarfblat=1"}},"inventory":{"1":"3","2":"1"}})";
  for (auto _ : state) reading.read(text);
}

// Runs during initialization, so the allocator is set before any benchmark starts. The table of
// readings has to stand above this, as globals of one file are initialized in order.
const bool registered = [] {
  // As the program sets the allocator up.
  constexpr int megabyte = 1024 * 1024;
  ::mallopt(M_MMAP_THRESHOLD, 4 * megabyte);
  ::mallopt(M_TRIM_THRESHOLD, 8 * megabyte);
  ::mallopt(M_ARENA_MAX, 4);
  // Each reading gets one normal benchmark and one for each row shape: three readings and four
  // shapes make fifteen.
  for (const Reading& reading : readings) {
    benchmark::RegisterBenchmark((std::string("NormalStatus/") + reading.name).c_str(),
                                 NormalStatus, reading);
    for (const auto& [shape, row] : large_status_rows) {
      benchmark::RegisterBenchmark(
          (std::string("LargeStatus/") + reading.name + "/" + shape).c_str(), LargeStatus, row,
          reading)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
