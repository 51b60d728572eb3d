#include "platform/host/sdl/picture_scaling.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/image_block.hpp"
#include "platform/screen.hpp"

namespace zok {
namespace {

struct FitCase {
  const char* name;
  int windowWidth, windowHeight, outputWidth, outputHeight;
  int scale, left, top;
};

void PrintTo(const FitCase& c, std::ostream* out) {
  *out << c.name;
}

class Fit : public testing::TestWithParam<FitCase> {};

TEST_P(Fit, TheLargestWholeScaleCentred) {
  const FitCase& c = GetParam();
  const WindowGeometry g =
      WindowGeometry::fit(c.windowWidth, c.windowHeight, c.outputWidth, c.outputHeight);
  EXPECT_EQ(g.scale, c.scale);
  EXPECT_EQ(g.left, c.left);
  EXPECT_EQ(g.top, c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Fit,
    testing::Values(FitCase{"Exact", 640, 480, 640, 480, 1, 0, 0},
                    FitCase{"Doubled", 1280, 960, 1280, 960, 2, 0, 0},
                    FitCase{"WideScreenBars", 1920, 1080, 1920, 1080, 2, 320, 60},
                    FitCase{"TallWindowBars", 700, 1200, 700, 1200, 1, 30, 360},
                    FitCase{"HighDpiPoints", 640, 480, 1280, 960, 2, 0, 0},
                    FitCase{"SmallerThanThePicture", 600, 400, 600, 400, 1, -20, -40}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// SDL takes the size it asked for (a full screen) even where the window
// kept its old one; the picture goes where the window really shows it.
TEST(WindowGeometry, ThePictureGoesIntoThePartOfTheOutputTheRealWindowShows) {
  struct Case {
    const char* what;
    int window, output, real;  // heights; the widths are 1280 (high DPI: 640 points)
    int scale, top, outputHeight;
  };
  for (const Case& c : {Case{"a full screen nobody granted", 1024, 1024, 960, 2, 0, 960},
                        Case{"the real size not known", 1024, 1024, 0, 2, 32, 1024},
                        Case{"as SDL has it", 960, 960, 960, 2, 0, 960},
                        Case{"a real window larger than the output", 960, 960, 1080, 2, 0, 960},
                        Case{"high DPI", 512, 1024, 480, 2, 0, 960}}) {
    const int pointsWide = c.output == c.window ? 1280 : 640;
    const WindowGeometry g =
        WindowGeometry::fitShown(pointsWide, c.window, 1280, c.output, pointsWide, c.real);
    EXPECT_EQ(g.scale, c.scale) << c.what;
    EXPECT_EQ(g.top, c.top) << c.what;
    EXPECT_EQ(g.left, 0) << c.what;
    EXPECT_EQ(g.outputHeight, c.outputHeight) << c.what;
  }
}

TEST(WindowGeometry, AWindowPointMapsToThePicturePixelUnderIt) {
  const WindowGeometry bars = WindowGeometry::fit(1920, 1080, 1920, 1080);
  int x = 0, y = 0;
  bars.pictureFromWindow(320 + 2 * 123 + 1.5, 60 + 2 * 234 + 0.5, x, y);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 234);
  bars.pictureFromWindow(10, 1070, x, y);
  EXPECT_EQ(x, 0) << "the bars belong to the nearest edge";
  EXPECT_EQ(y, 479);
  const WindowGeometry highDpi = WindowGeometry::fit(640, 480, 1280, 960);
  highDpi.pictureFromWindow(100.5, 50.5, x, y);
  EXPECT_EQ(x, 100) << "a point is two output pixels, one picture pixel";
  EXPECT_EQ(y, 50);
}

TEST(WindowGeometry, APicturePixelMapsToAWindowPointThatMapsBack) {
  for (const WindowGeometry& g :
       {WindowGeometry::fit(640, 480, 640, 480), WindowGeometry::fit(1920, 1080, 1920, 1080),
        WindowGeometry::fit(960, 720, 2880, 2160), WindowGeometry::fit(640, 480, 1280, 960)}) {
    for (const auto& [px, py] : {std::pair{0, 0}, {123, 234}, {639, 479}, {417, 95}}) {
      int wx = 0, wy = 0, x = 0, y = 0;
      g.windowFromPicture(px + 0.5, py + 0.5, wx, wy);
      g.pictureFromWindow(wx + 0.5, wy + 0.5, x, y);
      EXPECT_EQ(x, px) << "scale " << g.scale << " output " << g.outputWidth;
      EXPECT_EQ(y, py) << "scale " << g.scale << " output " << g.outputWidth;
    }
  }
}

TEST(WindowGeometry, OutputRectanglesAreCutToTheOutput) {
  const WindowGeometry bars = WindowGeometry::fit(1920, 1080, 1920, 1080);
  EXPECT_EQ(bars.outputRect({10, 20, 30, 40}), (PixelRect{340, 100, 60, 80}));
  const WindowGeometry small = WindowGeometry::fit(600, 400, 600, 400);
  EXPECT_EQ(small.outputRect({0, 0, 640, 480}), (PixelRect{0, 0, 600, 400}));
  EXPECT_TRUE(small.outputRect({0, 0, 10, 10}).empty()) << "wholly in the cut-off part";
}

TEST(ChangedRects, CellsOfChangesApartAreSentApart) {
  Framebuffer before, now;
  EXPECT_TRUE(changedRects(now, before).empty());
  now.at(100, 10) = 4;
  now.at(300, 12) = 4;  // the same band, cells apart
  now.at(50, 200) = 1;
  now.at(53, 203) = 1;  // the same cell
  const std::vector<PixelRect> rects = changedRects(now, before);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0], (PixelRect{100, 10, 1, 1}));
  EXPECT_EQ(rects[1], (PixelRect{300, 12, 1, 1})) << "as high as its own rows";
  EXPECT_EQ(rects[2], (PixelRect{50, 200, 4, 4})) << "as wide as its own columns";
  now.at(639, 479) = 2;
  EXPECT_EQ(changedRects(now, before).back(), (PixelRect{639, 479, 1, 1})) << "the last pixel";
  Framebuffer column;
  for (int y = 20; y < 100; ++y) column.at(70, y) = 3;
  column.at(66, 60) = 3;
  column.at(71, 99) = 3;
  EXPECT_EQ(changedRects(column, before), (std::vector<PixelRect>{{66, 20, 6, 80}}))
      << "a band's run under the same cells above extends it, as wide as both";
  Framebuffer across;
  for (int x = 13; x < 43; ++x) across.at(x, 5) = 7;
  EXPECT_EQ(changedRects(across, before), (std::vector<PixelRect>{{13, 5, 30, 1}}))
      << "a run of cells from its first changed column to its last";
}

// Thirty small pieces scattered over the picture: every changed pixel is
// sent, and not much else.
TEST(ChangedRects, ScatteredPiecesCoverEveryChangeAndLittleElse) {
  Framebuffer before, now;
  std::uint32_t seed = 7;
  for (int piece = 0; piece < 30; ++piece) {
    seed = seed * 1664525u + 1013904223u;
    const int x = static_cast<int>(seed % 620), y = static_cast<int>((seed >> 12) % 460);
    for (int dy = 0; dy < 11; ++dy) {
      for (int dx = 0; dx < 11; ++dx) now.at(x + dx, y + dy) = 9;
    }
  }
  const std::vector<PixelRect> rects = changedRects(now, before);
  long area = 0;
  for (const PixelRect& r : rects) area += static_cast<long>(r.width) * r.height;
  long changedPixels = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (now.at(x, y) == before.at(x, y)) continue;
      ++changedPixels;
      const bool covered = std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) {
        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
      });
      ASSERT_TRUE(covered) << x << ", " << y;
    }
  }
  EXPECT_LT(area, 2 * changedPixels) << "the cells are a little wider than the pieces";
}

// The drawing operations' record of where they drew, through frames of
// pieces moved as the idle effect moves them (put off and on again with
// exclusive or, some moved back where they were) and boxes filled: each
// frame compared only where it was drawn gives the rectangles of the whole
// comparison, and the shown copy kept by them ends as the picture.
TEST(ChangedArea, ComparedOnlyWhereDrawnGivesTheRectanglesOfTheWholeComparison) {
  Framebuffer picture;
  Screen screen(picture);
  screen.fillBox(0, 0, 10, 10, 9);
  screen.drawBox(0, 0, 10, 10, 14);  // ink to its very edges
  std::vector<std::int16_t> piece(blockWords(11, 11));
  ASSERT_TRUE(getBlock(screen, 0, 0, 10, 10, piece));
  for (int i = 0; i < 40; ++i) screen.fillBox(i * 16, i * 12, i * 16 + 9, i * 12 + 5, i % 15 + 1);
  Framebuffer shown = picture;
  picture.changed.clear(picture.version);
  std::array<int, 12> x{}, y{};
  for (int k = 0; k < 12; ++k) x[k] = 20 + 47 * k, y[k] = 30 + 31 * k;
  std::size_t rectsSeen = 0;
  for (int frame = 0; frame < 30; ++frame) {
    for (int k = 0; k < 12; ++k) {
      ASSERT_TRUE(putBlock(screen, x[k], y[k], piece, PutAction::Xor));
      if (k % 3 != 0) x[k] = (x[k] + 5 * k + 3) % 620, y[k] = (y[k] + 3 * k + 1) % 460;
      ASSERT_TRUE(putBlock(screen, x[k], y[k], piece, PutAction::Xor));
    }
    if (frame % 4 == 0) screen.fillBox(frame * 20, 470, frame * 20 + 30, 479, frame % 16);
    ASSERT_TRUE(picture.changesKnown()) << "frame " << frame;
    const std::vector<PixelRect> whole = changedRects(picture, shown);
    ASSERT_EQ(changedRects(picture, shown, &picture.changed), whole) << "frame " << frame;
    rectsSeen += whole.size();
    for (const PixelRect& r : whole) {
      for (int row = r.y; row < r.y + r.height; ++row) {
        std::memcpy(&shown.at(r.x, row), &picture.at(r.x, row), static_cast<std::size_t>(r.width));
      }
    }
    picture.changed.clear(picture.version);
  }
  EXPECT_GT(rectsSeen, 30u) << "every frame changed somewhere";
  EXPECT_EQ(shown.pixels, picture.pixels);
}

TEST(ChangedArea, AChangeAtTheEdgeIsSeenAndOneItWasNotToldOfMakesItUnknown) {
  Framebuffer picture, shown;
  Screen screen(picture);
  picture.changed.clear(picture.version);
  screen.fillBox(639, 479, 700, 500, 12);  // cut to the picture's last pixel
  ASSERT_TRUE(picture.changesKnown());
  EXPECT_EQ(changedRects(picture, shown, &picture.changed),
            (std::vector<PixelRect>{{639, 479, 1, 1}}));

  screen.setPixel(5, 5, 3);  // an operation that keeps no record
  EXPECT_FALSE(picture.changesKnown());
  screen.fillBox(0, 0, 1, 1, 2);
  EXPECT_FALSE(picture.changesKnown()) << "a recorded change after it does not make up for it";
  ++picture.version;  // a change that only says the picture changed
  picture.changed.clear(picture.version - 1);
  EXPECT_FALSE(picture.changesKnown());
}

// A target of 32-bit pixels with a pitch wider than its rows.
struct Target {
  int width, height, pitch;
  std::vector<std::uint8_t> bytes;
  Target(int w, int h) : width(w), height(h), pitch(w * 4 + 16), bytes(pitch * h, 0xEE) {}
  PixelTarget pixels() { return {bytes.data(), pitch, width, height}; }
  std::uint32_t at(int x, int y) const {
    std::uint32_t value;
    std::memcpy(&value, &bytes[y * pitch + x * 4], 4);
    return value;
  }
};

std::array<std::uint32_t, 16> testColours() {
  std::array<std::uint32_t, 16> colours{};
  for (std::uint32_t i = 0; i < 16; ++i) colours[i] = 0x01010101u * i;
  return colours;
}

TEST(PaintScaled, EachPixelBecomesAScaledBlockAtItsPlace) {
  Framebuffer picture;
  picture.at(5, 7) = 12;
  const WindowGeometry g = WindowGeometry::fit(1920, 1080, 1920, 1080);  // scale 2 at (320, 60)
  Target target(1920, 1080);
  const PixelRect written = paintScaled(picture, {4, 6, 3, 3}, g, testColours(), target.pixels());
  EXPECT_EQ(written, (PixelRect{328, 72, 6, 6}));
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      EXPECT_EQ(target.at(330 + dx, 74 + dy), 0x0C0C0C0Cu);
    }
  }
  EXPECT_EQ(target.at(328, 72), 0u) << "the neighbour's colour 0";
  EXPECT_EQ(target.at(327, 72), 0xEEEEEEEEu) << "nothing outside the rectangle";
  EXPECT_EQ(target.at(334, 72), 0xEEEEEEEEu);
}

TEST(PaintScaled, APictureLargerThanTheOutputIsCutAtItsEdges) {
  const WindowGeometry g = WindowGeometry::fit(601, 400, 601, 400);
  Framebuffer picture;
  const int firstRow = -g.top;  // the first picture row on the output
  for (int x = 0; x < kScreenWidth; ++x) {
    picture.at(x, firstRow) = static_cast<std::uint8_t>(x % 16);
  }
  Target target(601, 400);
  const PixelRect written =
      paintScaled(picture, {0, 0, kScreenWidth, kScreenHeight}, g, testColours(), target.pixels());
  EXPECT_EQ(written, (PixelRect{0, 0, 601, 400}));
  const int cut = -g.left;
  EXPECT_EQ(target.at(0, 0), 0x01010101u * (cut % 16)) << "the first visible picture column";
  EXPECT_EQ(target.at(600, 0), 0x01010101u * ((cut + 600) % 16));
  EXPECT_EQ(target.at(600, 399), 0u);
}

}  // namespace
}  // namespace zok
