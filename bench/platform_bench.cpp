// Time per call of the drawing operations that every screen rebuild uses.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/image_block.hpp"
#include "platform/recent_pictures.hpp"
#include "platform/screen.hpp"

namespace {

void BM_PaintRegionWholeScreen(benchmark::State& state) {
  zok::Framebuffer fb;
  zok::Screen screen(fb);
  int colour = 1;
  for (auto _ : state) {
    // The colour runs from 1 to 14 and then starts over (14 % 14 + 1 = 1), so no pass repeats the
    // colour of the pass before or uses 15, the last argument.
    screen.paintRegion(320, 240, colour, 15);
    colour = colour % 14 + 1;
  }
}
BENCHMARK(BM_PaintRegionWholeScreen)->Unit(benchmark::kMicrosecond);

// Words put as they are, kept decoded as the platform's screen keeps them.
void BM_PutCardBlock(benchmark::State& state) {
  zok::Framebuffer fb;
  zok::Screen screen(fb);
  zok::RecentPictures recent;
  screen.recentPictures = &recent;
  for (int y = 0; y < 51; ++y) {
    for (int x = 0; x < 40; ++x) fb.at(x, y) = static_cast<std::uint8_t>((x + y) % 16);
  }
  std::vector<std::int16_t> block(520);
  // Both corners count: 0 to 39 by 0 to 50 is the 40 x 51 pattern filled above. A refused capture
  // ends the run before the timed loop, so no figure comes from an unfilled block.
  if (!zok::getBlock(screen, 0, 0, 39, 50, block)) return state.SkipWithError("capture refused");
  // The argument carries the enum's value as an integer; the registration below runs this function
  // once for each action.
  const auto action = static_cast<zok::PutAction>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(zok::putBlock(screen, 300, 200, block, action));
    benchmark::DoNotOptimize(fb.pixels.data());
  }
  state.SetLabel(action == zok::PutAction::Xor ? "Xor 40x51" : "Pset 40x51");
}
BENCHMARK(BM_PutCardBlock)
    ->Arg(static_cast<int>(zok::PutAction::Pset))
    ->Arg(static_cast<int>(zok::PutAction::Xor))
    ->Unit(benchmark::kNanosecond);

// The idle effect's pass: thirty 11 x 11 pictures of a store each taken off
// by exclusive or, moved and put again.
void BM_MoveStoreTiles(benchmark::State& state) {
  zok::Framebuffer fb;
  zok::Screen screen(fb);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 11; ++x) fb.at(x, y) = static_cast<std::uint8_t>((x * 3 + y) % 16);
  }
  zok::PictureStore tiles(46, 30);
  struct Tile {
    int x, y, dx, dy;
  };
  std::vector<Tile> moving;
  for (int k = 1; k <= 30; ++k) {
    // Slots count from 1, and all thirty take the same picture from the top left corner.
    if (!zok::getBlock(screen, 0, 0, 10, 10, tiles.slot(k)))
      return state.SkipWithError("capture refused");
    // Tile 1 starts at 49, 43 with steps 2 and -2, tile 30 at 600, 420 with steps 7 and -3, so
    // every start lies within the turning limits below.
    moving.push_back({30 + 19 * k, 30 + 13 * k, k % 12 + 1, -(k % 7 + 1)});
  }
  for (auto _ : state) {
    for (std::size_t k = 0; k < moving.size(); ++k) {
      Tile& t = moving[k];
      const zok::Picture picture = tiles.picture(static_cast<int>(k) + 1);
      benchmark::DoNotOptimize(zok::putBlock(screen, t.x, t.y, picture, zok::PutAction::Xor));
      t.x += t.dx;
      // The turn comes after the step, so x may pass a limit by up to 12 and stays within 18 to
      // 622; the next step brings it back inside, and the sign does not flip twice.
      if (t.x > 610 || t.x < 30) t.dx = -t.dx;
      t.y += t.dy;
      if (t.y > 450 || t.y < 30) t.dy = -t.dy;
      benchmark::DoNotOptimize(zok::putBlock(screen, t.x, t.y, picture, zok::PutAction::Xor));
    }
    benchmark::DoNotOptimize(fb.pixels.data());
  }
  // The time reported is for a whole pass; divide it by 60 for one put.
  state.SetLabel("30 tiles, 60 puts");
}
BENCHMARK(BM_MoveStoreTiles)->Unit(benchmark::kNanosecond);

void BM_PrintFullTextRow(benchmark::State& state) {
  zok::Framebuffer fb;
  zok::Screen screen(fb);
  const std::string row(80, 'W');
  for (auto _ : state) {
    // Placing the cursor in every pass makes each row start at the same cell.
    screen.locate(10, 1);
    screen.printText(row);
    benchmark::DoNotOptimize(fb.pixels.data());
  }
}
BENCHMARK(BM_PrintFullTextRow)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
