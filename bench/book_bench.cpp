// Loading the bundled scenario book: read once per program start, on the first story page.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>

#include "book/book_json.h"
#include "book/sheet_files.h"
#include "scenario/book_loader.h"
#include "support/temp_content.h"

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

long peakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024L;
}

// Importing a 10 MB export and writing its JSON: the rows are read as the file streams in and the JSON
// is written as it is made, so the peak grows by about the book, not by its text, cells, rows and JSON
// side by side. Run it on its own (--benchmark_filter) for a meaningful peak.
void ImportALargeExport(benchmark::State& state) {
  testing_support::TempContent content;
  std::filesystem::create_directories(content.dir() / "book");
  std::string text;
  for (int i = 0; i < 40; ++i) text += "夏祭りの夜、境内は人でいっぱいだった。";
  {
    std::ofstream out(content.dir() / "book" / "0_P.csv");
    out << "Index,MainText,Haikei1\n";
    for (int row = 0; row < 4000; ++row) out << row << "," << text << ",bg05\n";
  }
  const auto fileBytes = static_cast<double>(std::filesystem::file_size(content.dir() / "book" / "0_P.csv"));
  const long before = peakResidentBytes();
  for (auto _ : state) {
    auto book = book::importBook(content.dir() / "book");
    std::ofstream out(content.dir() / "book1.json", std::ios::binary);
    book::writeBookJson(out, book);
  }
  state.counters["file_MB"] = fileBytes / 1e6;
  state.counters["peak_growth_MB"] = static_cast<double>(peakResidentBytes() - before) / 1e6;
}
BENCHMARK(ImportALargeExport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
