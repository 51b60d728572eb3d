// Time per call of the drawing operations that every screen rebuild uses.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/image_block.hpp"
#include "platform/screen.hpp"

namespace {

void BM_PaintRegionWholeScreen(benchmark::State& state) {
  zok::Framebuffer fb;
  zok::Screen screen(fb);
  int colour = 1;
  for (auto _ : state) {
    screen.paintRegion(320, 240, colour, 15);
    colour = colour % 14 + 1;
  }
}
BENCHMARK(BM_PaintRegionWholeScreen)->Unit(benchmark::kMicrosecond);

void BM_PutCardBlock(benchmark::State& state) {
  zok::Framebuffer fb;
  zok::Screen screen(fb);
  for (int y = 0; y < 51; ++y) {
    for (int x = 0; x < 40; ++x) fb.at(x, y) = static_cast<std::uint8_t>((x + y) % 16);
  }
  std::vector<std::int16_t> block(520);
  zok::getBlock(screen, 0, 0, 39, 50, block);
  const auto action = static_cast<zok::PutAction>(state.range(0));
  for (auto _ : state) {
    zok::putBlock(screen, 300, 200, block, action);
    benchmark::DoNotOptimize(fb.pixels.data());
  }
  state.SetLabel(action == zok::PutAction::Xor ? "Xor 40x51" : "Pset 40x51");
}
BENCHMARK(BM_PutCardBlock)
    ->Arg(static_cast<int>(zok::PutAction::Pset))
    ->Arg(static_cast<int>(zok::PutAction::Xor))
    ->Unit(benchmark::kNanosecond);

void BM_PrintFullTextRow(benchmark::State& state) {
  zok::Framebuffer fb;
  zok::Screen screen(fb);
  const std::string row(80, 'W');
  for (auto _ : state) {
    screen.locate(10, 1);
    screen.printText(row);
    benchmark::DoNotOptimize(fb.pixels.data());
  }
}
BENCHMARK(BM_PrintFullTextRow)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
