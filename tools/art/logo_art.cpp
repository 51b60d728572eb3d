// The built-in logo (the game's name, 90 x 40) and the maker's badge (50 x 50).
#include <string_view>
#include <vector>

#include "tools/art/art_pictures.hpp"
#include "tools/art/draw_kit.hpp"

namespace zok::art {
namespace {

constexpr int kZ = 4, kO = 1, kK = 2, kRim = 14, kCap = 13;

std::vector<Point> shifted(std::vector<Point> corners, int x, int y) {
  for (Point& p : corners) {
    p.x += x;
    p.y += y;
  }
  return corners;
}

// The Z keeps its upper left open down to the middle (the diagonal runs in
// the lower half), which leaves the square at (11, 11) of the logo black.
void drawLetterZ(Screen& s, int x, int y) {
  fillPolygon(s,
              shifted({{1, 1},
                       {32, 1},
                       {32, 14},
                       {16, 31},
                       {32, 31},
                       {32, 39},
                       {1, 39},
                       {1, 30},
                       {23, 23},
                       {23, 9},
                       {1, 9}},
                      x, y),
              kZ);
}

void drawLetterO(Screen& s, int x, int y) {
  fillEllipse(s, x + 44.5, y + 20, 9.5, 19.5, kO);
  fillEllipse(s, x + 44.5, y + 20, 3.5, 11, 0);
}

// The K's upper arm rises straight at the right, so the square at (66, 11)
// between it and the stem stays black.
void drawLetterK(Screen& s, int x, int y) {
  fillPolygon(s, shifted({{58, 1}, {64, 1}, {64, 39}, {58, 39}}, x, y), kK);
  fillPolygon(s, shifted({{78, 1}, {87, 1}, {87, 19}, {64, 35}, {64, 27}, {78, 23}}, x, y), kK);
  fillPolygon(s, shifted({{68, 29}, {76, 27}, {87, 34}, {87, 39}, {79, 39}}, x, y), kK);
}

// Small caps at the ends of the strokes; the Z's hang down and rise up like serifs.
void drawCaps(Screen& s, int x, int y) {
  s.fillBox(x + 1, y + 1, x + 4, y + 13, kCap);     // Z, top bar's left end
  s.fillBox(x + 28, y + 26, x + 31, y + 38, kCap);  // Z, bottom bar's right end
  s.fillBox(x + 56, y + 1, x + 67, y + 3, kCap);    // K, stem top
  s.fillBox(x + 56, y + 36, x + 67, y + 38, kCap);  // K, stem foot
  s.fillBox(x + 75, y + 1, x + 86, y + 3, kCap);    // K, upper arm
  s.fillBox(x + 78, y + 36, x + 86, y + 38, kCap);  // K, lower arm
}

// Letters of the badge: tall capitals (5 x 13) and a small credit font (3 x 5).
const std::vector<std::string_view>& tallLetter(char c) {
  static const std::vector<std::string_view> r = {"####.", "#####", "##.##", "##.##", "##.##",
                                                  "#####", "####.", "##.#.", "##.##", "##.##",
                                                  "##.##", "##.##", "##.##"};
  static const std::vector<std::string_view> i = {"##", "##", "##", "##", "##", "##", "##",
                                                  "##", "##", "##", "##", "##", "##"};
  static const std::vector<std::string_view> x = {"##.##", "##.##", "##.##", "##.##", ".###.",
                                                  ".###.", "..#..", ".###.", ".###.", "##.##",
                                                  "##.##", "##.##", "##.##"};
  static const std::vector<std::string_view> m = {
      "##...##", "###.###", "#######", "##.#.##", "##.#.##", "##...##", "##...##",
      "##...##", "##...##", "##...##", "##...##", "##...##", "##...##"};
  static const std::vector<std::string_view> o = {".###.", "#####", "##.##", "##.##", "##.##",
                                                  "##.##", "##.##", "##.##", "##.##", "##.##",
                                                  "##.##", "#####", ".###."};
  static const std::vector<std::string_view> l = {"##...", "##...", "##...", "##...", "##...",
                                                  "##...", "##...", "##...", "##...", "##...",
                                                  "##...", "#####", "#####"};
  static const std::vector<std::string_view> hyphen = {"....", "....", "....", "....",
                                                       "....", "....", "####", "####"};
  switch (c) {
    case 'R':
      return r;
    case 'I':
      return i;
    case 'X':
      return x;
    case 'M':
      return m;
    case 'O':
      return o;
    case 'L':
      return l;
    default:
      return hyphen;
  }
}

const std::vector<std::string_view>& smallLetter(char c) {
  static const std::vector<std::string_view> s = {"###", "#..", "###", "..#", "###"};
  static const std::vector<std::string_view> o = {"###", "#.#", "#.#", "#.#", "###"};
  static const std::vector<std::string_view> f = {"###", "#..", "##.", "#..", "#.."};
  static const std::vector<std::string_view> t = {"###", ".#.", ".#.", ".#.", ".#."};
  static const std::vector<std::string_view> w = {"#.#", "#.#", "#.#", "###", "#.#"};
  static const std::vector<std::string_view> a = {"###", "#.#", "###", "#.#", "#.#"};
  static const std::vector<std::string_view> r = {"##.", "#.#", "##.", "#.#", "#.#"};
  static const std::vector<std::string_view> e = {"###", "#..", "##.", "#..", "###"};
  static const std::vector<std::string_view> n = {"#.#", "###", "###", "#.#", "#.#"};
  switch (c) {
    case 'S':
      return s;
    case 'O':
      return o;
    case 'F':
      return f;
    case 'T':
      return t;
    case 'W':
      return w;
    case 'A':
      return a;
    case 'R':
      return r;
    case 'N':
      return n;
    default:
      return e;
  }
}

void drawSmallText(Screen& s, int x, int y, std::string_view text, int colour) {
  for (char c : text) {
    drawPattern(s, x, y, smallLetter(c), {{'#', colour}});
    x += 4;
  }
}

}  // namespace

void drawLogo(Screen& s, int x, int y) {
  drawLetterZ(s, x, y);
  drawLetterO(s, x, y);
  drawLetterK(s, x, y);
  drawCaps(s, x, y);
  for (int colour : {kZ, kO, kK, kCap}) {
    outlineColour(s, x, y, x + kLogoWidth - 1, y + kLogoHeight - 1, colour, kRim, 0);
  }
}

void drawBadge(Screen& s, int x, int y) {
  s.drawCircle(x + 24, y + 24, 24, 15);
  s.drawCircle(x + 24, y + 24, 23, 15);
  drawSmallText(s, x + 9, y + 10, "SOFT", 11);
  drawSmallText(s, x + 25, y + 10, "WARE", 12);
  static constexpr int kColours[7] = {1, 4, 2, 11, 1, 4, 2};
  int left = x + 4;
  const std::string_view label = "RIX-MOL";
  for (std::size_t k = 0; k < label.size(); ++k) {
    const auto& pattern = tallLetter(label[k]);
    drawPattern(s, left, y + 18, pattern, {{'#', kColours[k]}});
    left += static_cast<int>(pattern[0].size()) + 1;
  }
  drawSmallText(s, x + 17, y + 35, "FENO", 14);
}

}  // namespace zok::art
