// Loading the bundled scenario book: read once per program start, on the first story page.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "scenario/book_loader.h"

namespace {

void ParseTheBundledBook(benchmark::State& state) {
  std::ifstream in(std::string(YAMI_CONTENT_DIR) + "/book1.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string json = text.str();
  std::size_t rows = 0;
  for (auto _ : state) {
    auto book = scenario::parseBook(json, "book1.json");
    rows = 0;
    for (const auto& sheet : book->sheets) rows += sheet.list.size();
    benchmark::DoNotOptimize(book);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(ParseTheBundledBook)->Unit(benchmark::kMillisecond);

}  // namespace
