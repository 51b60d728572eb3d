/*
 * Draws text, lines, boxes, fills and circles straight into one framebuffer, one byte per pixel,
 * and counts its version up through touch() after a change. Printed text runs from printText
 * through putCharacter to newLine and scrollText, with row_ and column_ as the shared position.
 * The cursor mark lives in the same pixels as the picture, so the text operations take it away
 * before they draw or move on. Shapes are clipped at the screen edge, and pen is left at the
 * unclipped point where they end, or at the centre or starting point for circles and fills.
 */
#include "platform/screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/fill_memo.hpp"
#include "platform/font8x16.hpp"
#include "platform/pixel_rows.hpp"

namespace zok {

// clearScreen leaves the text colour alone, so the set-up has to put it back itself.
void Screen::setUp() {
  clearScreen();
  textColor_ = 15;
}

void Screen::clearScreen() {
  // The mark is forgotten without putting its saved pixels back, as the whole picture goes to 0
  // anyway.
  mark_.shown = false;
  fb_.pixels.fill(0);
  touch();
  row_ = 1;
  column_ = 1;
}

void Screen::locate(int row, int column, int visible, int firstLine, int lastLine) {
  // There is only one mark_ record. Were the old mark still there when a new one is drawn in the
  // same cell, its inverted pixels would be saved as the background.
  removeCursorMark();
  row_ = std::clamp(row, 1, kTextRows);
  column_ = std::clamp(column, 1, kTextColumns);
  if (visible != 0) drawCursorMark(firstLine, lastLine);
}

void Screen::copyCell(std::array<std::uint8_t, 8 * 16>& into) const {
  for (int dy = 0; dy < 16; ++dy) {
    for (int dx = 0; dx < 8; ++dx) into[dy * 8 + dx] = fb_.at(mark_.left + dx, mark_.top + dy);
  }
}

void Screen::drawCursorMark(int firstLine, int lastLine) {
  mark_.left = 8 * (column_ - 1);
  mark_.top = 16 * (row_ - 1);
  copyCell(mark_.under);
  const int first = std::clamp(2 * std::min(firstLine, lastLine), 0, 15);
  const int last = std::clamp(2 * std::max(firstLine, lastLine) + 1, 0, 15);
  for (int dy = first; dy <= last; ++dy) {
    for (int dx = 0; dx < 8; ++dx) fb_.at(mark_.left + dx, mark_.top + dy) ^= textColor_;
  }
  copyCell(mark_.marked);
  mark_.shown = true;
  touch();
}

void Screen::removeCursorMark() {
  if (!mark_.shown) return;
  // Cleared before the comparison, so that a mark something else has drawn over is forgotten too
  // and its old pixels are not put back later.
  mark_.shown = false;
  std::array<std::uint8_t, 8 * 16> now{};
  copyCell(now);
  if (now != mark_.marked) return;
  for (int dy = 0; dy < 16; ++dy) {
    for (int dx = 0; dx < 8; ++dx)
      fb_.at(mark_.left + dx, mark_.top + dy) = mark_.under[dy * 8 + dx];
  }
  touch();
}

void Screen::putCharacter(unsigned char c) {
  // The wrap waits for the next character: after column 80 column_ stands at 81, so a text that
  // just fills row 30 does not scroll by itself.
  if (column_ > kTextColumns) newLine();
  const int left = 8 * (column_ - 1);
  const int top = 16 * (row_ - 1);
  const auto colour = static_cast<std::uint8_t>(textColor_);
  for (int dy = 0; dy < 16; ++dy) putBits(&fb_.at(left, top + dy), kFont8x16[c][dy], colour);
  ++column_;
}

void Screen::scrollText() {
  // The two ranges overlap; copying forwards is right because the target lies before the source.
  // Graphics move up with the text.
  std::copy(fb_.pixels.begin() + 16 * kScreenWidth, fb_.pixels.end(), fb_.pixels.begin());
  std::fill(fb_.pixels.end() - 16 * kScreenWidth, fb_.pixels.end(), 0);
  touch();
}

void Screen::newLine() {
  column_ = 1;
  if (row_ == kTextRows) {
    scrollText();
  } else {
    ++row_;
  }
}

void Screen::printText(std::string_view text, bool endsLine) {
  if (witness != nullptr) witness->printed(text);
  removeCursorMark();
  // Without the cast, codes from 128 up could turn into negative indices into the font. Control
  // codes are drawn as glyphs too; only endsLine breaks the line.
  for (char c : text) putCharacter(static_cast<unsigned char>(c));
  if (endsLine) newLine();
  touch();
}

void Screen::printNumber(long value, bool endsLine) {
  std::string text = value < 0 ? "-" : " ";
  text += std::to_string(std::labs(value));
  text += ' ';
  printText(text, endsLine);
}

// Halves round away from zero and a minus sign takes up a place: with "###", 7.5 gives "  8" and
// -12 gives "-12", while 1234 gives "%1234". Characters of the format other than '#' do not
// appear.
std::string Screen::formatUsing(std::string_view format, double value) {
  const auto width = static_cast<std::size_t>(std::count(format.begin(), format.end(), '#'));
  const long rounded = std::lround(value);
  std::string digits = std::to_string(rounded);
  if (digits.size() > width) return "%" + digits;
  return std::string(width - digits.size(), ' ') + digits;
}

void Screen::printUsing(std::string_view format, double value, bool endsLine) {
  printText(formatUsing(format, value), endsLine);
}

void Screen::tabTo(int column) {
  removeCursorMark();
  column = std::clamp(column, 1, kTextColumns);
  // After a full row column_ is 81, so this goes to the next row for any column. Cells passed over
  // keep their pixels.
  if (column_ > column) newLine();
  column_ = column;
}

void Screen::setPixel(int x, int y, int colour) {
  if (!Framebuffer::onScreen(x, y)) return;
  fb_.at(x, y) = static_cast<std::uint8_t>(colour & 15);
  touch();
}

int Screen::readPixel(int x, int y) const {
  return Framebuffer::onScreen(x, y) ? fb_.at(x, y) : 0;
}

void Screen::drawLine(int x1, int y1, int x2, int y2, int colour) {
  const std::uint8_t c = static_cast<std::uint8_t>(colour & 15);
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  // Bresenham over the whole line; points off the screen are skipped, which
  // clips the line at the edge without changing the points that are drawn.
  for (;;) {
    if (Framebuffer::onScreen(x, y)) fb_.at(x, y) = c;
    if (x == x2 && y == y2) break;
    // Both tests use the same doubled error, so one pass can step in x, in y or in both. From (0,
    // 0) to (4, 2) err starts at 2, and the points are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
  pen = {static_cast<double>(x2), static_cast<double>(y2)};
  touch();
}

void Screen::drawBox(int x1, int y1, int x2, int y2, int colour) {
  drawLine(x1, y1, x2, y1, colour);
  drawLine(x2, y1, x2, y2, colour);
  drawLine(x2, y2, x1, y2, colour);
  drawLine(x1, y2, x1, y1, colour);
  // The last side ends at the first corner, so the pen has to be moved to the second one.
  pen = {static_cast<double>(x2), static_cast<double>(y2)};
}

void Screen::fillBox(int x1, int y1, int x2, int y2, int colour) {
  const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), 639);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), 479);
  // Set before the early return, so that a box wholly off the screen still moves the pen.
  pen = {static_cast<double>(x2), static_cast<double>(y2)};
  if (left > right || top > bottom) return;  // wholly off the screen
  const std::uint8_t c = static_cast<std::uint8_t>(colour & 15);
  for (int y = top; y <= bottom; ++y) fillRow(&fb_.at(left, y), right - left + 1, c);
  touch(left, top, right, bottom);
}

void Screen::putDoubled(int left, int top, int width, int height, int toX, int toY) {
  if (width < 1 || height < 1) return;
  const PixelArea from{left, top, left + width - 1, top + height - 1};
  const PixelArea to{toX, toY, toX + 2 * width - 1, toY + 2 * height - 1};
  const bool apart =
      from.right < to.left || to.right < from.left || from.bottom < to.top || to.bottom < from.top;
  if (!apart || !from.onScreen().contains(from) || !to.onScreen().contains(to)) {
    // Boxes that reach past the screen, or pixels read after a box drew over
    // them: box by box.
    for (int j = 0; j < height; ++j) {
      for (int i = 0; i < width; ++i) {
        const int x = toX + 2 * i, y = toY + 2 * j;
        fillBox(x, y, x + 1, y + 1, readPixel(left + i, top + j));
      }
    }
    return;
  }
  // Each row doubled once and put twice: the magnifier does this at every
  // move of the pointer over the hand.
  std::array<std::uint8_t, 2 * kScreenWidth> doubled;
  for (int j = 0; j < height; ++j) {
    const std::uint8_t* row = &fb_.at(left, top + j);
    for (int i = 0; i < width; ++i) doubled[2 * i] = doubled[2 * i + 1] = row[i] & 15;
    copyRow(&fb_.at(toX, toY + 2 * j), doubled.data(), 2 * width);
    copyRow(&fb_.at(toX, toY + 2 * j + 1), doubled.data(), 2 * width);
  }
  pen = {static_cast<double>(to.right), static_cast<double>(to.bottom)};
  touch();
}

namespace {

// What a fill made of those runs read: the runs and their four neighbours,
// as the rectangle around them.
PixelArea fillReadArea(const std::vector<FillRun>& runs) {
  PixelArea area;
  for (const FillRun& run : runs) area.add({run.left, run.y, run.right, run.y});
  if (area.empty()) return area;
  // The border pixels around the runs were read as well: a single run on row 10 from 20 to 30
  // gives (19, 9) to (31, 11), cut at the screen edge.
  return PixelArea{area.left - 1, area.top - 1, area.right + 1, area.bottom + 1}.onScreen();
}

}  // namespace

PixelArea Screen::paintRegion(int x, int y, int fillColour, int borderColour) {
  pen = {static_cast<double>(x), static_cast<double>(y)};
  if (!Framebuffer::onScreen(x, y)) return {};
  const std::uint8_t border = static_cast<std::uint8_t>(borderColour & 15);
  const std::uint8_t fill = static_cast<std::uint8_t>(fillColour & 15);
  // A start on the border fills nothing, but that one pixel was read and so is reported.
  if (fb_.at(x, y) == border) return {x, y, x, y};
  PixelArea read;
  if (fillMemo != nullptr && fillMemo->replay(fb_, x, y, fill, border, read)) {
    touch();
    return read;
  }
  // Scan-line fill with an explicit stack. Pixels already of the fill colour
  // must be passed through as well, so the picture alone cannot tell which
  // pixels were done: while the fill runs, a done pixel carries a mark above
  // its colour, and the runs marked are filled at the end.
  constexpr std::uint8_t kDone = 0x10;
  std::uint8_t* pixels = fb_.pixels.data();
  auto open = [&](int px, int py) {
    const std::uint8_t p = pixels[py * kScreenWidth + px];
    return p != border && (p & kDone) == 0;
  };
  std::vector<std::pair<int, int>>& stack = fillStack_;
  std::vector<FillRun>& runs = fillRuns_;
  stack.assign(1, {x, y});
  runs.clear();
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    // Several runs can put the same stretch on the stack, so it may have been filled since this
    // place was pushed.
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < kScreenWidth - 1 && open(right + 1, sy)) ++right;
    orRow(pixels + sy * kScreenWidth + left, right - left + 1, kDone);
    runs.push_back({sy, left, right});
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      const std::uint8_t* next = pixels + ny * kScreenWidth;
      // Only the first pixel of each open stretch is pushed, since the run grown from it later
      // covers the rest. Under a run from 10 to 20 with one border pixel at 14, that is 10 and 15.
      bool inRun = false;
      for (int px = left; px <= right;) {
        // Eight pixels at a time past a row that is done already.
        constexpr std::uint64_t kAllDone = 0x1010101010101010ull;
        std::uint64_t eight;
        // The last byte read is px + 7, at most right, so the read stays in the row. Inside an
        // open stretch the slow path must go on, because it is what sets inRun back to false.
        if (!inRun && px + 8 <= right + 1) {
          std::memcpy(&eight, next + px, 8);
          if ((eight & kAllDone) == kAllDone) {
            px += 8;
            continue;
          }
        }
        const bool o = open(px, ny);
        if (o && !inRun) stack.emplace_back(px, ny);
        inRun = o;
        ++px;
      }
    }
  }
  read = fillReadArea(runs);
  if (fillMemo != nullptr && fillMemo->keeps(read)) {
    // The memo keeps the picture as it was before the fill.
    for (const FillRun& run : runs) {
      andRow(pixels + run.y * kScreenWidth + run.left, run.right - run.left + 1, 15);
    }
    fillMemo->remember(fb_, x, y, fill, border, runs, read);
  }
  // This also overwrites the done marks where the memo did not take them off.
  for (const FillRun& run : runs) {
    fillRow(pixels + run.y * kScreenWidth + run.left, run.right - run.left + 1, fill);
  }
  touch();
  return read;
}

void Screen::drawCircle(int cx, int cy, int radius, int colour) {
  pen = {static_cast<double>(cx), static_cast<double>(cy)};
  if (radius < 0) return;
  const std::uint8_t c = static_cast<std::uint8_t>(colour & 15);
  auto plot = [&](int px, int py) {
    if (Framebuffer::onScreen(px, py)) fb_.at(px, py) = c;
  };
  // Walks one eighth of the circle, from (radius, 0) until x falls below y, and mirrors each point
  // eight ways. Radius 2 starts with err -1 and gives the offsets (2, 0) and (2, 1).
  int x = radius, y = 0, err = 1 - radius;
  while (x >= y) {
    plot(cx + x, cy + y), plot(cx + y, cy + x), plot(cx - y, cy + x), plot(cx - x, cy + y);
    plot(cx - x, cy - y), plot(cx - y, cy - x), plot(cx + y, cy - x), plot(cx + x, cy - y);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
  touch();
}

// The text must fit in one row, as nothing wraps here: three characters at column 78 end at 80 and
// are compared, at column 79 the answer is false at once.
bool textCellsShow(const Framebuffer& picture, int row, int column, std::string_view text) {
  if (row < 1 || row > Screen::kTextRows || column < 1 ||
      column + static_cast<int>(text.size()) - 1 > Screen::kTextColumns) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = kFont8x16[static_cast<unsigned char>(text[i])];
    const int left = 8 * (column - 1 + static_cast<int>(i)), top = 16 * (row - 1);
    // Eight pixels at a time: the built-in player reads the screen's prompts
    // at every look.
    for (int dy = 0; dy < 16; ++dy) {
      const std::uint8_t* pixels = &picture.pixels[(top + dy) * kScreenWidth + left];
      if (inkOf(pixels) != kSpread[glyph[dy]]) return false;
    }
  }
  return true;
}

}  // namespace zok
