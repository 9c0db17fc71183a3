// Work on data, inside this process.

#include <benchmark/benchmark.h>

#include "HardcodedGameStuff/Cache.h"
#include "HardcodedGameStuff/Items.h"
#include "Lua/ItemFunctions.h"
#include "bench/Page.h"
#include "support/Sandbox.h"

namespace {

using namespace HardcodedGameStuff;

// Pages are cut to exactly this many bytes, so iterations times text_size is the true number of
// bytes worked on.
constexpr int text_size = 50'000;
constexpr int item_count = 12'000;

void PrintText(benchmark::State& state) {
  const std::string page = made_up_page(text_size);
  while (state.KeepRunning()) benchmark::DoNotOptimize(Text::print(page));
  state.SetBytesProcessed(state.iterations() * text_size);
}
BENCHMARK(PrintText)->Unit(benchmark::kMicrosecond);

void ReadText(benchmark::State& state) {
  // Printing happens once, ahead of the loop, so the figure covers the reading alone.
  const std::string printed = Text::print(made_up_page(text_size));
  while (state.KeepRunning()) benchmark::DoNotOptimize(Text::read_as<std::string>(printed));
  state.SetBytesProcessed(state.iterations() * text_size);
}
BENCHMARK(ReadText)->Unit(benchmark::kMicrosecond);

/// Each call gives the file other bytes.
void write_items() {
  static int edition = 0;
  std::vector<Item> items = {{0, "edition " + std::to_string(++edition)}};
  // Item 0 carries the edition, so the ids run from 0 to 11,999 and the table has item_count rows.
  for (int id = 1; id < item_count; ++id) {
    items.push_back({id, "made-up item " + std::to_string(id)});
  }
  write_cache_file(items_file, Text::print(build_item_table(items, {}, {})));
}

void FirstItemLookup(benchmark::State& state) {
  const Support::Sandbox sandbox;
  while (state.KeepRunning()) {
    // Writing the file stays out of the time; what counts is the one lookup that follows a changed
    // file.
    state.PauseTiming();
    write_items();
    state.ResumeTiming();
    Lua::get_item_data_by_id("1");
  }
}
BENCHMARK(FirstItemLookup)->Unit(benchmark::kMillisecond);

void ThousandItemLookups(benchmark::State& state) {
  const Support::Sandbox sandbox;
  write_items();
  // This lookup comes first so that the one right after a write, which FirstItemLookup measures,
  // is not in the loop.
  Lua::get_item_data_by_id("1");
  while (state.KeepRunning()) {
    // Ids 0 to 999 are all in the table, and the reported time is for the thousand together.
    for (int id = 0; id < 1000; ++id) Lua::get_item_data_by_id(std::to_string(id));
  }
}
BENCHMARK(ThousandItemLookups)->Unit(benchmark::kMillisecond);

}  // namespace
