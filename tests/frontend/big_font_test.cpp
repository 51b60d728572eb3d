/*
 * Checks the stroke font at two levels: the glyph strings in the table, and whole texts drawn with
 * drawBigText. Each glyph string is run through the platform's draw interpreter, and the test then
 * looks at where the pen ended and which pixels were lit. Pen position, colour, scale and angle
 * live in the platform and outlast a single call, so a test either sets them again or relies on
 * them being kept. The picture is wiped between drawings so that pixel counts and extents belong
 * to one drawing only.
 */
#include "frontend/big_font.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::countDifferences;

// One expected row per glyph. Code 47 with 11, 1, 28 means: started at (100, 100), the pen ends at
// (111, 101) and 28 pixels are lit.
struct GlyphFigures {
  int code;
  int advance;         // units to the right
  int drift;           // units down (-1: the glyph ends one unit higher)
  int pixels;          // pixels it lights at scale 4 on a black screen
  std::uint32_t hash;  // FNV-1a of its string
};

// clang-format off
const std::vector<GlyphFigures> kGlyphFigures = {
    {32, 8, 0, 0, 0x139C8237u},
    {33, 6, 0, 29, 0x5815FF88u},
    {34, 8, -1, 18, 0xF3E5B21Cu},
    {35, 16, -1, 69, 0x3167BC77u},
    {36, 12, 0, 70, 0xD3C0E713u},
    {37, 16, 0, 71, 0xB47AEF6Du},
    {38, 17, 0, 82, 0xCE5DB255u},
    {39, 5, 0, 9, 0xE0237303u},
    {40, 7, 0, 42, 0x358D36BFu},
    {41, 9, 0, 42, 0x6197FB4Au},
    {42, 8, 0, 21, 0xCF572066u},
    {43, 12, 0, 32, 0x4E992A59u},
    {44, 6, 0, 8, 0x7FF6CCF4u},
    {45, 10, 0, 14, 0xBA208FB3u},
    {46, 6, 0, 5, 0x371B2D78u},
    {47, 11, 1, 28, 0xA0078155u},
    {48, 12, 0, 60, 0x3A0CDBBCu},
    {49, 9, -1, 35, 0xBC33BA78u},
    {50, 11, 0, 60, 0xF8E6DE0Cu},
    {51, 10, 0, 55, 0x3ADFB137u},
    {52, 12, 0, 53, 0xD58E07BBu},
    {53, 12, 1, 69, 0xB96ADD53u},
    {54, 11, -1, 63, 0xB33E117Au},
    {55, 12, 0, 49, 0xF0BF183Fu},
    {56, 11, 1, 70, 0xB0CACF2Du},
    {57, 11, -1, 64, 0xE7FACBCEu},
    {58, 6, 0, 10, 0x41291B9Bu},
    {59, 6, 0, 13, 0x2CB90A1Bu},
    {61, 11, 0, 28, 0x94749A5Fu},
    {63, 9, 0, 29, 0xD700116Eu},
    {65, 14, 0, 96, 0xFBFE4D9Au},
    {66, 15, 0, 113, 0x757DF0E7u},
    {67, 14, 0, 78, 0xB9BCD558u},
    {68, 15, 1, 94, 0xD696BC30u},
    {69, 15, 0, 92, 0x72A86638u},
    {70, 15, -1, 83, 0xB925CA45u},
    {71, 15, 0, 97, 0x71543677u},
    {72, 16, -1, 92, 0xF97F9E21u},
    {73, 10, 1, 57, 0xF1EE5BFEu},
    {74, 14, 0, 85, 0x38ABC51Eu},
    {75, 17, 1, 85, 0x892EF537u},
    {76, 16, -1, 73, 0x9D391C95u},
    {77, 18, 0, 135, 0x3A5990E3u},
    {78, 17, 0, 105, 0x77272932u},
    {79, 16, 0, 105, 0x583C4A3Du},
    {80, 17, 0, 120, 0x6F453955u},
    {81, 16, 0, 111, 0x0BD24544u},
    {82, 18, 0, 94, 0xF17F3295u},
    {83, 16, 0, 110, 0x407F8DC6u},
    {84, 17, 0, 88, 0xC129807Cu},
    {85, 18, 0, 107, 0x76F710A0u},
    {86, 14, 0, 87, 0xAC86E982u},
    {87, 18, -1, 127, 0x52DA5324u},
    {88, 16, 0, 91, 0x2A6B6C15u},
    {89, 15, 0, 106, 0x25060E77u},
    {90, 13, 0, 86, 0x590A0F1Au},
    {97, 10, 0, 50, 0x9ECBE115u},
    {98, 10, -1, 56, 0x2EF7AE21u},
    {99, 9, 0, 36, 0x02EDDBF6u},
    {100, 10, 0, 54, 0xAD87AEE0u},
    {101, 10, 0, 41, 0x261A1407u},
    {102, 8, 0, 40, 0x8F784EF8u},
    {103, 11, 0, 61, 0x5FE03DBBu},
    {104, 10, 0, 62, 0x8CB70D01u},
    {105, 7, 0, 30, 0xA9A7035Eu},
    {106, 6, 0, 28, 0x23892629u},
    {107, 11, 0, 62, 0x9E3391B0u},
    {108, 6, 0, 33, 0xB2C7FF8Du},
    {109, 14, 0, 78, 0xBF160FD8u},
    {110, 13, 0, 59, 0x4DA9B048u},
    {111, 9, 0, 42, 0x5565CA36u},
    {112, 11, 0, 64, 0x8FD22919u},
    {113, 10, 0, 54, 0x6B1DA7B8u},
    {114, 11, 0, 42, 0xB8F8FD5Cu},
    {115, 12, 0, 53, 0x24ED2757u},
    {116, 8, 0, 33, 0x43C027B1u},
    {117, 13, 0, 57, 0xDA8FC7D7u},
    {118, 11, 0, 50, 0x6B2024CBu},
    {119, 15, 0, 80, 0xC05FCAF3u},
    {120, 12, 0, 46, 0x1ED85A7Cu},
    {121, 11, 0, 55, 0xA9DE8866u},
    {122, 9, 0, 42, 0x6D7EDDAFu},
};
// clang-format on

std::uint32_t fnv1a(const std::string& text) {
  // The FNV-1a start value and prime for 32 bits. The product must wrap modulo 2^32, hence the
  // unsigned type, and the bytes are read as unsigned char so that codes from 128 up are not
  // sign-extended before the xor.
  std::uint32_t hash = 2166136261u;
  for (const unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

// Inclusive bounds of the lit pixels. They start inside out, so the first lit pixel sets all four;
// on a black picture right and bottom stay -1 and pixels stays 0.
struct Extent {
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1, pixels = 0;
};

// Takes every pixel of a colour other than 0 as lit, so it measures one drawing only if the
// picture was black before.
Extent extentOf(const Framebuffer& fb) {
  Extent e;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (fb.at(x, y) == 0) continue;
      e.left = std::min(e.left, x), e.right = std::max(e.right, x);
      e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
      ++e.pixels;
    }
  }
  return e;
}

class BigFontTest : public ::testing::Test {
 protected:
  // Comes first because p and fb refer into it. As fb is a reference, it shows each later drawing,
  // and a test that needs an earlier picture has to copy it.
  test::TestRig rig;
  Platform& p = rig.platform;
  Framebuffer& fb = rig.host.framebuffer();

  // Blackens the pixels only; the pen and the draw colour, scale and angle stay as they were,
  // which the upside-down test depends on.
  void clear() { fb.pixels.fill(0); }
};

TEST_F(BigFontTest, EightyTwoCodesHoldAGlyphAndNoUmlautDoes) {
  const GlyphTable& table = glyphTable();
  const int filled = static_cast<int>(
      std::count_if(table.begin(), table.end(), [](const std::string& s) { return !s.empty(); }));
  EXPECT_EQ(filled, 82);
  // The last five are the code page 437 places of ä, ö, ü, ß and Ä.
  for (const int code : {60, 62, 64, 91, 92, 93, 94, 95, 96, 123, 0x84, 0x94, 0x81, 0xE1, 0x8E}) {
    EXPECT_EQ(table[code], "") << code;
  }
}

TEST_F(BigFontTest, EveryGlyphIsTheTabledStringAndDrawsItsShape) {
  const GlyphTable& table = glyphTable();
  // Ties the rows to the 82 filled entries counted above, so a glyph cannot be left unmeasured by
  // dropping its row.
  ASSERT_EQ(kGlyphFigures.size(), 82u);
  // Anything written to stderr while the glyph strings run is collected here and fails the test at
  // the end, even if pen and pixels come out right.
  testing::internal::CaptureStderr();
  for (const GlyphFigures& g : kGlyphFigures) {
    const std::string& glyph = table[g.code];
    EXPECT_EQ(fnv1a(glyph), g.hash) << "glyph " << g.code << " " << glyph;
    clear();
    // Sets colour 15, scale 4 and angle 0 and moves to (100, 100) without drawing. It is repeated
    // for every glyph because the previous one left the pen elsewhere.
    p.draw.run("C15S4TA0BM100,100");
    p.draw.run(glyph);
    EXPECT_DOUBLE_EQ(p.screen.pen.x, 100 + g.advance) << "glyph " << g.code;
    EXPECT_DOUBLE_EQ(p.screen.pen.y, 100 + g.drift) << "glyph " << g.code;
    EXPECT_EQ(extentOf(fb).pixels, g.pixels) << "glyph " << g.code;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(BigFontTest, TextsAdvanceAndCoverAsTheScreensNeed) {
  struct Case {
    const char* text;
    int x, y;
    int penX, penY;  // where the pen ends
    int right;       // last pixel column
    int width, height;
  };
  // The pen moves by the sum of the advances: the fourteen letters of "Spielanleitung" add up to
  // 141, so it ends at 405, past the last lit column 402. In the fourth text F and b each rise one
  // unit and each occurs twice, which takes the pen from 49 to 45.
  const std::vector<Case> cases = {
      {"Spielanleitung", 264, 17, 264 + 141, 17, 402, 139, 18},
      {"Ist kein besserer Spieler da ?", 161, 161, 458, 161, 455, 295, 18},
      {"Wer Karten nehmen darf, kann auch eine Runde aussetzen !", 24, 393, 615, 393, 613, 590, 19},
      // The baseline drifts: this rule line ends 4 pixels higher than it starts.
      {"Auf jede Farbkarte kann die gleiche Farbe, oder", 140, 49, 602, 45, 599, 460, 21},
  };
  for (const Case& c : cases) {
    clear();
    drawBigText(p, c.text, 15, 4, c.x, c.y);
    EXPECT_DOUBLE_EQ(p.screen.pen.x, c.penX) << c.text;
    EXPECT_DOUBLE_EQ(p.screen.pen.y, c.penY) << c.text;
    const Extent e = extentOf(fb);
    EXPECT_EQ(e.left, c.x) << c.text;
    EXPECT_EQ(e.right, c.right) << c.text;
    EXPECT_EQ(e.right - e.left + 1, c.width) << c.text;
    EXPECT_EQ(e.bottom - e.top + 1, c.height) << c.text;
  }
}

TEST_F(BigFontTest, DrawsInTheColourAndScaleGiven) {
  // The arguments after the text are colour, scale, x and y. Colour and scale stay set in the
  // interpreter afterwards, as the next two checks show.
  drawBigText(p, "Ab", 10, 8, 100, 100);
  EXPECT_EQ(p.draw.colour(), 10);
  EXPECT_EQ(p.draw.scale(), 8);
  // At scale 8 each unit is two pixels: A and b advance 14 + 10 units.
  EXPECT_DOUBLE_EQ(p.screen.pen.x, 100 + 2 * 24);
  const Extent e = extentOf(fb);
  // Comparing all lit pixels with those of colour 10 shows that no other colour was drawn.
  EXPECT_EQ(e.pixels, test::countColour(fb, 0, 0, 639, 479, 10));
  EXPECT_GT(e.bottom - e.top, 30);
}

TEST_F(BigFontTest, BlankAdvancesAndSharpSGlyphIsEmpty) {
  drawBigText(p, " ", 15, 4, 50, 50);
  EXPECT_DOUBLE_EQ(p.screen.pen.x, 58);
  EXPECT_EQ(extentOf(fb).pixels, 0);

  drawBigText(p, "Sto", 15, 4, 50, 50);
  // A copy, since clear() and the next text overwrite fb. The ß has an empty glyph, so "Stoß" must
  // give the same pixels and the same pen position as "Sto".
  const Framebuffer sto = fb;
  const double penX = p.screen.pen.x;
  clear();
  drawBigText(p, "Stoß"_cp, 15, 4, 50, 50);
  EXPECT_EQ(countDifferences(sto, fb), 0);
  EXPECT_DOUBLE_EQ(p.screen.pen.x, penX);
}

TEST_F(BigFontTest, TextAfterTheArrowAt180IsDrawnUpsideDown) {
  drawBigText(p, "Spielanleitung", 15, 4, 300, 200);
  const Framebuffer upright = fb;
  clear();
  // Run for its ta180: the arrow itself is wiped at once, but the angle stays at 180, and
  // drawBigText does not set it back.
  p.draw.run("bm100,230c15ta180bg20u25l20e40f40l20d25l40be5p4,15");
  clear();
  drawBigText(p, "Spielanleitung", 15, 4, 300, 200);
  EXPECT_EQ(p.draw.angleDegrees(), 180);
  EXPECT_DOUBLE_EQ(p.screen.pen.x, 300 - 141);
  // Every pixel of the upright text, turned half way round the start point.
  int checked = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (upright.at(x, y) == 0) continue;
      // Half a turn round (300, 200) takes (x, y) to (600 - x, 400 - y), so (310, 190) lands on
      // (290, 210).
      ASSERT_EQ(fb.at(600 - x, 400 - y), 15) << x << "," << y;
      ++checked;
    }
  }
  // The loop proves that each upright pixel has its partner; the equal count proves that nothing
  // else was lit.
  EXPECT_EQ(extentOf(fb).pixels, checked);
}

TEST_F(BigFontTest, GameDrawingShowsOnTheHostsPicture) {
  // The shadow in colour 8 lies one pixel right and down and is drawn first, so that the white
  // text covers it where they overlap.
  drawBigText(p, "Lese Grafik-Daten ein .....", 8, 4, 171, 145);
  drawBigText(p, "Lese Grafik-Daten ein .....", 15, 4, 170, 144);
  EXPECT_GT(test::countColour(rig.host.framebuffer(), 170, 144, 420, 165, 8), 0);
  EXPECT_GT(test::countColour(rig.host.framebuffer(), 170, 144, 420, 165, 15), 0);
}

}  // namespace
}  // namespace zok
