// paintRegion with a FillMemo copies a remembered fill only where the search
// would have gone the same way: every fill, remembered or searched, must
// leave exactly the picture a plain flood fill leaves.
#include "platform/fill_memo.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/screen.hpp"

namespace zok {
namespace {

// The rule itself, pixel by pixel: every pixel reachable from the start
// through 4-neighbours that are not of the border colour takes the fill.
void plainFill(Framebuffer& fb, int x, int y, int fill, int border) {
  if (fb.at(x, y) == border) return;
  std::vector<bool> seen(fb.pixels.size());
  std::vector<std::pair<int, int>> todo{{x, y}};
  seen[y * kScreenWidth + x] = true;
  while (!todo.empty()) {
    auto [px, py] = todo.back();
    todo.pop_back();
    fb.at(px, py) = static_cast<std::uint8_t>(fill);
    for (auto [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
      if (!Framebuffer::onScreen(nx, ny) || seen[ny * kScreenWidth + nx]) continue;
      if (fb.at(nx, ny) == border) continue;
      seen[ny * kScreenWidth + nx] = true;
      todo.emplace_back(nx, ny);
    }
  }
}

class FillMemoTest : public ::testing::Test {
 protected:
  FillMemoTest() { screen.fillMemo = &memo; }

  // A closed white outline around (100, 230) on black, a little blue inside.
  void drawShape() {
    screen.drawBox(60, 200, 140, 260, 15);
    screen.fillBox(90, 220, 95, 225, 1);
  }
  // Fills on the screen and, by the plain rule, on a copy taken just before.
  void fillBoth(int x, int y, int fill, int border) {
    *expected = fb;
    plainFill(*expected, x, y, fill, border);
    screen.paintRegion(x, y, fill, border);
  }
  void expectSame(const char* what) { EXPECT_TRUE(fb.pixels == expected->pixels) << what; }

  std::unique_ptr<Framebuffer> owned = std::make_unique<Framebuffer>();
  Framebuffer& fb = *owned;
  std::unique_ptr<Framebuffer> expected = std::make_unique<Framebuffer>();
  Screen screen{fb};
  FillMemo memo;
};

// The memo on its own: what it repeats is what the fill made, on the
// picture the fill read; one pixel of that picture changed, it repeats
// nothing and leaves the picture as it is.
TEST_F(FillMemoTest, ItRepeatsAFillOnlyOnThePictureThatFillRead) {
  drawShape();
  auto start = std::make_unique<Framebuffer>(fb);
  const PixelArea read = screen.paintRegion(100, 230, 4, 15);
  EXPECT_EQ(read, (PixelArea{60, 200, 140, 260})) << "the outline around the runs";
  auto filled = std::make_unique<Framebuffer>(fb);

  fb.pixels = start->pixels;
  PixelArea repeated;
  ASSERT_TRUE(memo.replay(fb, 100, 230, 4, 15, repeated));
  EXPECT_TRUE(fb.pixels == filled->pixels);
  EXPECT_EQ(repeated, read);

  PixelArea none;
  fb.pixels = start->pixels;
  EXPECT_FALSE(memo.replay(fb, 100, 230, 4, 14, none)) << "another border colour";
  EXPECT_FALSE(memo.replay(fb, 101, 230, 4, 15, none)) << "another start";
  for (auto [x, y] : {std::pair{100, 240}, {60, 230}, {140, 260}}) {
    fb.pixels = start->pixels;
    fb.at(x, y) = 9;
    auto changed = std::make_unique<Framebuffer>(fb);
    EXPECT_FALSE(memo.replay(fb, 100, 230, 4, 15, none)) << x << "," << y;
    EXPECT_TRUE(fb.pixels == changed->pixels) << x << "," << y;
  }
}

TEST_F(FillMemoTest, ARepeatedFillFollowsEveryChangeAroundIt) {
  // Each change is made to the picture as it was before the first fill, and
  // the same fill is made again: unchanged, it repeats; a changed pixel that
  // the fill reads (inside, on the outline, a hole in it) gives another result.
  struct Change {
    const char* what;
    int x, y, colour;
  };
  const Change changes[] = {
      {"nothing", 0, 0, 0},
      {"a pixel inside of another colour", 70, 210, 14},
      {"a pixel inside of the fill colour", 130, 250, 4},
      {"a hole in the outline", 60, 230, 0},
      {"a border pixel inside", 100, 240, 15},
      {"a pixel just outside the outline", 59, 230, 3},
      {"a pixel far away", 400, 400, 5},
  };
  drawShape();
  auto start = std::make_unique<Framebuffer>(fb);
  for (int round = 0; round < 2; ++round) {
    for (const Change& change : changes) {
      fb.pixels = start->pixels;
      if (change.x != 0) fb.at(change.x, change.y) = static_cast<std::uint8_t>(change.colour);
      fillBoth(100, 230, 4, 15);
      expectSame(change.what);
      // Emptied again as the arrow is: black up to black.
      screen.drawBox(60, 200, 140, 260, 0);
      fillBoth(100, 230, 0, 0);
      expectSame(change.what);
    }
  }
}

TEST_F(FillMemoTest, RandomPicturesAndRepeatedFillsAgreeWithThePlainRule) {
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::pair<int, int> starts[] = {{100, 100}, {300, 240}, {320, 241}, {500, 400}};
  for (int step = 0; step < 400; ++step) {
    switch (pick(4)) {
      case 0:  // a box outline somewhere, mostly around a start point
        screen.drawBox(pick(640), pick(480), pick(640), pick(480), pick(2) != 0 ? 15 : pick(16));
        break;
      case 1:  // a few stray pixels
        for (int k = 0; k < 5; ++k)
          fb.at(pick(640), pick(480)) = static_cast<std::uint8_t>(pick(16));
        break;
      default: {  // the same few fills again and again
        const auto [x, y] = starts[pick(4)];
        const int border = pick(3) != 0 ? 15 : 0;
        fillBoth(x, y, pick(3) != 0 ? 4 : 0, border);
        expectSame("after a fill");
        if (HasFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace zok
