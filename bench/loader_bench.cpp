// How long reading the 39,480 numbers of the three graphics data files takes,
// the text already in memory (the loader's pacing by clock ticks left out).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/number_file.hpp"

namespace {

struct DataFile {
  const char* name;
  int numbers;
};
constexpr DataFile kFiles[] = {
    {"zokdat.dat", 34320}, {"weitzok.dat", 2940}, {"plusvier.dat", 2220}};

// The generated file from the data directory, or numbers of the same kind
// (pictures are mostly small numbers, zeros and -1) when it is not there.
std::string fileText(const DataFile& file) {
  std::ifstream in(std::filesystem::path(ZOK_DATA_DIR) / file.name, std::ios::binary);
  if (in) return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string text;
  for (int k = 0; k < file.numbers; ++k) {
    text += std::to_string((k * 7919) % 65536 - 32768);
    text += k % 20 == 19 ? "\n" : ",";
  }
  return text;
}

void ParseGraphicsData(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const DataFile& file : kFiles) texts.push_back(fileText(file));
  std::vector<std::int16_t> words(34320);
  for (auto _ : state) {
    for (std::size_t k = 0; k < texts.size(); ++k) {
      zok::NumberFile reader(texts[k], kFiles[k].name);
      reader.readWords(std::span(words).first(static_cast<std::size_t>(kFiles[k].numbers)));
      benchmark::DoNotOptimize(words.data());
    }
  }
  state.counters["numbers"] = 39480;
  state.counters["numbers/s"] = benchmark::Counter(
      39480.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ParseGraphicsData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
