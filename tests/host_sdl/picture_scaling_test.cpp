/*
 * Checks how the 640 by 480 picture is placed in a window and painted into 32-bit output pixels.
 * WindowGeometry decides the scale and the corner, converts points between window and picture, and
 * cuts rectangles to the output; paintScaled then writes the pixels through that geometry. The
 * geometry tests compare with numbers worked out by hand. The painting tests write into a Target
 * prefilled with a marker byte, so a stray write shows, and the parameterised one compares the
 * whole buffer with that of a slow reference painter.
 */
#include "platform/host/sdl/picture_scaling.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zok {
namespace {

// Window sizes are in points and output sizes in pixels; the two differ on a high DPI display. The
// expected left and top are output pixels, and go negative where the picture is larger than the
// output.
struct FitCase {
  const char* name;
  int windowWidth, windowHeight, outputWidth, outputHeight;
  int scale, left, top;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) {
  *out << c.name;
}

class Fit : public testing::TestWithParam<FitCase> {};

// For 1920 by 1080 the height allows scale 2 (960 rows) and not 3, which leaves (1920 - 1280) / 2
// = 320 at the left and (1080 - 960) / 2 = 60 at the top. The scale does not go below 1: at 600 by
// 400 the corner moves out to (-20, -40) instead.
TEST_P(Fit, TheLargestWholeScaleCentred) {
  const FitCase& c = GetParam();
  const WindowGeometry g =
      WindowGeometry::fit(c.windowWidth, c.windowHeight, c.outputWidth, c.outputHeight);
  EXPECT_EQ(g.scale, c.scale);
  EXPECT_EQ(g.left, c.left);
  EXPECT_EQ(g.top, c.top);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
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
  // With a real height of 960 the shown part is 960 rows and the picture fills it, top 0. A real
  // height of 0 means not known: the whole output counts, and the top is (1024 - 960) / 2 = 32. A
  // real window larger than the output adds nothing beyond the output's 960 rows. For high DPI,
  // 480 of 512 points show 960 of 1024 pixels.
  for (const Case& c : {Case{"a full screen nobody granted", 1024, 1024, 960, 2, 0, 960},
                        Case{"the real size not known", 1024, 1024, 0, 2, 32, 1024},
                        Case{"as SDL has it", 960, 960, 960, 2, 0, 960},
                        Case{"a real window larger than the output", 960, 960, 1080, 2, 0, 960},
                        Case{"high DPI", 512, 1024, 480, 2, 0, 960}}) {
    // Equal window and output heights mean one pixel to a point; otherwise the case is the high
    // DPI one, with two.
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
  // The fractions stay inside one scaled block: (567.5 - 320) / 2 = 123.75 and (528.5 - 60) / 2 =
  // 234.25, both rounded down.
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

// The way back starts from the centre of the window point, hence the added halves. At 960 by 720
// points on 2880 by 2160 pixels the scale is 4 with three output pixels to a point, so a picture
// pixel is 4/3 points wide and its edges fall between points; rounding to a neighbouring point
// could then land on the wrong pixel.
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
  // The corner is 320 + 2 * 10 = 340 and 60 + 2 * 20 = 100, and the size doubles.
  EXPECT_EQ(bars.outputRect({10, 20, 30, 40}), (PixelRect{340, 100, 60, 80}));
  const WindowGeometry small = WindowGeometry::fit(600, 400, 600, 400);
  EXPECT_EQ(small.outputRect({0, 0, 640, 480}), (PixelRect{0, 0, 600, 400}));
  // At scale 1 and left -20 these columns would lie at -20 to -11, before the output begins.
  EXPECT_TRUE(small.outputRect({0, 0, 10, 10}).empty()) << "wholly in the cut-off part";
}

// A target of 32-bit pixels with a pitch wider than its rows, and a row
// more than it says, so that writes past its edges are seen.
struct Target {
  // Members are initialised in the order declared: pitch has to come before bytes, whose size is
  // computed from it.
  int width, height, pitch;
  std::vector<std::uint8_t> bytes;
  Target(int w, int h, int extraBytes = 16)
      : width(w), height(h), pitch(w * 4 + extraBytes), bytes(pitch * (h + 1), 0xEE) {}
  PixelTarget pixels() { return {bytes.data(), pitch, width, height}; }
  // Coordinates are not checked. Reading at x == width gives the padding bytes after the row, if
  // there are any, not the next row.
  std::uint32_t at(int x, int y) const {
    std::uint32_t value = 0;
    std::memcpy(&value, &bytes[y * pitch + x * 4], 4);
    return value;
  }
};

// Four equal bytes give the same value in either byte order, and no colour equals the 0xEEEEEEEE
// of an untouched pixel.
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
  // The part starts one pixel left of and above the coloured one, so its block begins at 320 + 2 *
  // 5 = 330 and 60 + 2 * 7 = 74, inside the rectangle rather than at its corner.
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
  // Colours that change from column to column make a picture shifted sideways by a few pixels
  // fail.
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
  // Output row 399 shows picture row 439, which was left at colour 0.
  EXPECT_EQ(target.at(600, 399), 0u);
}

// Rectangles painted at every scale, the picture cut at the output's edges
// or not, on rows that start on 64-bit words and rows that do not: every
// output pixel is what a plain painter of one pixel at a time gives, and
// nothing outside the rectangle written changes.
struct PaintCase {
  const char* name;
  WindowGeometry geometry;
  int pitchExtraBytes;
};

void PrintTo(const PaintCase& c, std::ostream* out) {
  *out << c.name;
}

class PaintedRectangles : public testing::TestWithParam<PaintCase> {};

// The colour of the picture pixel under each output pixel of the rectangle;
// the other pixels untouched.
Target paintedOnePixelAtATime(const Framebuffer& picture, const PixelRect& part,
                              const WindowGeometry& g, const PaintCase& c) {
  // Built with the same size and pitch as the target under test, so that the two buffers can be
  // compared byte for byte, padding included.
  Target expected(g.outputWidth, g.outputHeight, c.pitchExtraBytes);
  const PixelRect out = g.outputRect(part);
  for (int y = out.y; y < out.y + out.height; ++y) {
    for (int x = out.x; x < out.x + out.width; ++x) {
      // Integer division rounds toward zero, which is rounding down here because the cut rectangle
      // does not begin before the picture's corner. With left -3 and scale 2, output column 0
      // gives 3 / 2 = 1.
      const int pictureX = (x - g.left) / g.scale, pictureY = (y - g.top) / g.scale;
      const std::uint32_t colour = testColours()[picture.at(pictureX, pictureY) & 15];
      std::memcpy(&expected.bytes[y * expected.pitch + x * 4], &colour, 4);
    }
  }
  return expected;
}

TEST_P(PaintedRectangles, AreWhatAPainterOfOnePixelAtATimeGives) {
  const PaintCase& c = GetParam();
  const WindowGeometry& g = c.geometry;
  Framebuffer picture;
  std::uint32_t seed = 11;
  for (std::uint8_t& pixel : picture.pixels) {
    // The unsigned product wraps, and the fixed seed gives the same picture in each run. The top
    // byte is used because the low bits of such a generator repeat after few steps.
    seed = seed * 1664525u + 1013904223u;
    pixel = static_cast<std::uint8_t>(seed >> 24);  // high bits too: only the low four count
  }
  // The picture's rows and columns that fall on the output's first and last
  // pixels, so that rectangles reach the cut edges.
  const int firstX = std::max(0, -g.left / g.scale), firstY = std::max(0, -g.top / g.scale);
  const int lastX = std::min(kScreenWidth - 1, (g.outputWidth - 1 - g.left) / g.scale);
  const int lastY = std::min(kScreenHeight - 1, (g.outputHeight - 1 - g.top) / g.scale);
  // Parts may reach past the output. In the scale 5 case the last one starts at picture column 65,
  // output column 5 * 65 - 7 = 318 of 300, so nothing may be written.
  const PixelRect parts[] = {
      {0, 0, kScreenWidth, kScreenHeight},
      {firstX, firstY, 1, 1},
      {lastX, lastY, 1, 1},
      {firstX, firstY + 3, 13, 7},
      {lastX - 8, lastY - 4, 9, 5},
      {firstX + 5, firstY + 2, 2, 3},
      {firstX + 9, firstY + 1, 33, 2},
      {firstX + 64, firstY + 40, 40, 11},
  };
  for (const PixelRect& part : parts) {
    Target target(g.outputWidth, g.outputHeight, c.pitchExtraBytes);
    const PixelRect written = paintScaled(picture, part, g, testColours(), target.pixels());
    EXPECT_EQ(written, g.outputRect(part));
    const Target expected = paintedOnePixelAtATime(picture, part, g, c);
    if (target.bytes == expected.bytes) continue;  // the ends of the rows and the row after too
    // The buffers are known to differ here, so the mismatch is a real position and not the end.
    const auto [a, b] =
        std::mismatch(target.bytes.begin(), target.bytes.end(), expected.bytes.begin());
    // Offset 10280 with a pitch of 5136 is byte 8 of row 2, that is output column 2.
    const long at = a - target.bytes.begin();
    ADD_FAILURE() << "byte " << at % target.pitch << " of output row " << at / target.pitch
                  << " painting {" << part.x << ", " << part.y << ", " << part.width << ", "
                  << part.height << "}";
  }
}

// Geometries made by hand: output sizes small enough to compare whole, the
// picture's corner anywhere.
WindowGeometry placed(int outputWidth, int outputHeight, int scale, int left, int top) {
  return {.windowWidth = outputWidth,
          .windowHeight = outputHeight,
          .outputWidth = outputWidth,
          .outputHeight = outputHeight,
          .scale = scale,
          .left = left,
          .top = top};
}

// No name generator is given: these names hold spaces and commas, which test names may not, so the
// tests are numbered and PrintTo shows the name.
INSTANTIATE_TEST_SUITE_P(
    AtEveryScale, PaintedRectangles,
    testing::Values(
        PaintCase{"scale 1, cut on every side", placed(601, 400, 1, -19, -40), 16},
        PaintCase{"scale 2, whole", WindowGeometry::fit(1280, 960, 1280, 960), 16},
        PaintCase{"scale 2, bars", WindowGeometry::fit(1300, 980, 1300, 980), 8},
        PaintCase{"scale 2, an odd corner", WindowGeometry::fit(1283, 963, 1283, 963), 16},
        PaintCase{"scale 2, rows not on words", placed(1282, 961, 2, 2, 1), 4},
        PaintCase{"scale 2, cut by a pixel and a half", placed(401, 301, 2, -3, -1), 8},
        PaintCase{"scale 2, cut by whole pixels, half a row", placed(400, 300, 2, -40, -21), 16},
        PaintCase{"scale 3, cut", placed(500, 350, 3, -4, -2), 16},
        PaintCase{"scale 3, bars", placed(1930, 1445, 3, 5, 2), 12},
        PaintCase{"scale 4, cut", placed(300, 200, 4, -6, -3), 16},
        PaintCase{"scale 5, cut", placed(300, 200, 5, -7, -9), 20}));

}  // namespace
}  // namespace zok
