/*
 * Turns a finished PictureSet into the files and pictures the art generator delivers. The text
 * side formats the words in memory, as data files or as C++ source, and hands each finished text
 * to one writer that reports failure by returning false. The picture side stamps the same words
 * onto a framebuffer through a Screen and returns that framebuffer; a picture that does not fit
 * throws instead.
 */
#include "tools/art/art_output.hpp"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/host/png_writer.hpp"
#include "platform/image_block.hpp"
#include "platform/screen.hpp"

namespace zok::art {
namespace {

constexpr int kNumbersPerLine = 20;

// Binary mode keeps each line end a single byte on any platform. A stream stays failed after an
// unsuccessful open, so the check after writing covers that too.
bool writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) {
    std::fprintf(stderr, "zok_art: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

// The count runs on across slot borders, so 45 words give lines of 20, 20 and 5 however they are
// split into slots. The comma after the last word becomes a line end; with no words, or a full
// last line, there is none to replace.
std::string dataText(const std::vector<const Words*>& slots) {
  std::string text;
  int onLine = 0;
  for (const Words* slot : slots) {
    for (std::int16_t word : *slot) {
      text += std::to_string(word);
      text += ++onLine == kNumbersPerLine ? "\n" : ",";
      if (onLine == kNumbersPerLine) onLine = 0;
    }
  }
  if (onLine != 0) text.back() = '\n';
  return text;
}

}  // namespace

// The first file that fails ends the chain: those after it are not tried, and those before it stay
// written.
bool writeDataFiles(const PictureSet& set, const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  std::vector<const Words*> cards;
  for (const Words& card : set.cards) cards.push_back(&card);
  for (const Words& frame : set.turnFrames) cards.push_back(&frame);
  return writeText(directory / "zokdat.dat", dataText(cards)) &&
         writeText(directory / "weitzok.dat",
                   dataText({&set.weiterButton, &set.zokButton, &set.colorBox})) &&
         writeText(directory / "plusvier.dat", dataText({&set.plusFour}));
}

std::string builtinSource(const std::string& arrayName, const Words& words,
                          const std::string& what) {
  std::string text =
      "// " + what +
      ": an image block followed by zero words up to the size of its store.\n"
      "// Drawn by the art generator (tools/art); rewrite with\n"
      "// `zok_art --builtin-dir frontend` after changing the drawing, never by hand.\n"
      "#include \"frontend/builtin_images.hpp\"\n\n"
      "namespace zok {\n\n"
      "// clang-format off\n"
      "const std::array<std::int16_t, " +
      std::to_string(words.size()) + "> " + arrayName + " = {\n";
  // Lines of up to 100 columns with a four-blank indent.
  std::string line = "   ";
  // The line starts with three blanks because each item brings one of its own. The closing brace
  // comes with the last number, so words must not be empty.
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::string item = " " + std::to_string(words[k]) + (k + 1 < words.size() ? "," : "};");
    // A line of 97 characters and an item of 4, a blank, two digits and a comma, would reach 101,
    // so the item opens the next line.
    if (line.size() + item.size() > 100) {
      text += line + "\n";
      line = "   ";
    }
    line += item;
  }
  text += line + "\n// clang-format on\n\n}  // namespace zok\n";
  return text;
}

bool writeBuiltinSources(const PictureSet& set, const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  return writeText(directory / "builtin_logo.cpp",
                   builtinSource("kBuiltinLogo", set.logo, "The game's logo, 90 x 40")) &&
         writeText(directory / "builtin_badge.cpp",
                   builtinSource("kBuiltinBadge", set.badge, "The maker's badge, 50 x 50"));
}

namespace {

// A picture that does not fit the sheet is a fault of this generator.
void place(Screen& s, int x, int y, const Picture& picture, PutAction action) {
  if (!putBlock(s, x, y, picture, action))
    throw std::logic_error("a picture off the contact sheet");
}

}  // namespace

Framebuffer contactSheet(const PictureSet& set) {
  Framebuffer fb;
  Screen s(fb);
  s.setUp();
  for (int k = 0; k < 60; ++k) {
    // Fifteen cards to a row, 42 x 56 apart: the last, k = 59, lands at (594, 174) and ends at
    // (633, 224), above the row at 232.
    place(s, 6 + (k % 15) * 42, 6 + (k / 15) * 56, set.cards[k], PutAction::Pset);
  }
  place(s, 6, 232, set.cards[60], PutAction::Pset);
  for (int k = 0; k < 5; ++k) place(s, 60 + k * 42, 232, set.turnFrames[k], PutAction::Pset);
  // A hand as the table shows it, cards overlapping.
  for (int k = 0; k < 12; ++k) {
    // 7 and 60 share no factor, so the twelve picks differ: 0, 7, ... 56, then 3, 10, 17.
    const int picture = (k * 7) % 60;
    place(s, 290 + k * 16, 232, set.cards[picture], PutAction::Pset);
  }
  place(s, 6, 300, set.zokButton, PutAction::Pset);
  place(s, 6, 360, set.weiterButton, PutAction::Pset);
  place(s, 110, 300, set.colorBox, PutAction::Pset);
  place(s, 110, 360, set.colorBox, PutAction::Pset);
  s.paintRegion(120, 370, 14, 15);
  place(s, 170, 300, set.plusFour, PutAction::Pset);
  // Over black ground Xor leaves the colours as they are, since 0 xor c is c.
  place(s, 270, 300, set.logo, PutAction::Xor);
  place(s, 380, 300, set.badge, PutAction::Xor);
  s.locate(30, 2);
  s.setTextColor(7);
  s.printText("ZOK pictures: 60 faces, back, 5 turn frames, buttons, box, +4, logo, badge");
  return fb;
}

// The card is centred: (64 - 40) / 2 = 12 columns on either side, while (64 - 51) / 2 rounds down
// to 6 rows above and leaves 7 below.
Framebuffer iconPicture(const PictureSet& set) {
  Framebuffer fb;
  Screen s(fb);
  s.setUp();
  // Picture 13 is the first colour group's Farbwechsel; every group's is the same.
  place(s, (kIconSize - kCardWidth) / 2, (kIconSize - kCardHeight) / 2, set.cards[12],
        PutAction::Pset);
  return fb;
}

bool writeIcons(const PictureSet& set, const std::filesystem::path& directory) {
  const Framebuffer icon = iconPicture(set);
  bool ok = writePngArea(icon, kIconSize, kIconSize, 1, (directory / "icon-64.png").string());
  // The call stands before ok so that the remaining sizes are still attempted after one has
  // failed.
  ok = writePngArea(icon, kIconSize, kIconSize, 3, (directory / "icon-192.png").string()) && ok;
  return writePngArea(icon, kIconSize, kIconSize, 8, (directory / "icon-512.png").string()) && ok;
}

Framebuffer tablePreview(const PictureSet& set) {
  Framebuffer fb;
  Screen s(fb);
  s.setUp();
  for (int k = 0; k < 7; ++k) place(s, 180 + k * 40, 20, set.cards[60], PutAction::Pset);
  const int hand[] = {11, 5, 3, 19, 26, 44, 39, 53, 59, 13, 15};
  for (int k = 0; k < 11; ++k) place(s, 100 + k * 40, 380, set.cards[hand[k] - 1], PutAction::Pset);
  place(s, 330, 215, set.cards[60], PutAction::Pset);
  place(s, 280, 215, set.cards[22], PutAction::Pset);
  place(s, 200, 220, set.colorBox, PutAction::Pset);
  s.paintRegion(210, 230, 14, 15);
  place(s, 430, 180, set.zokButton, PutAction::Pset);
  place(s, 430, 250, set.weiterButton, PutAction::Pset);
  place(s, 560, 215, set.badge, PutAction::Xor);
  const int ring[] = {1, 10, 14, 12};
  // Four radii to each colour: 50 to 53 take ring[0], 62 to 65 take ring[3].
  for (int r = 50; r <= 65; ++r) s.drawCircle(100, 230, r, ring[(r - 50) / 4]);
  // The magnifier over the third hand card.
  for (int j = 0; j < 18; ++j) {
    for (int i = 0; i < 38; ++i) {
      s.fillBox(260 + 2 * i, 285 + 2 * j, 261 + 2 * i, 286 + 2 * j, s.readPixel(180 + i, 380 + j));
    }
  }
  s.locate(13, 43);
  s.printText(" 82");
  s.locate(29, 2);
  s.printText("Es steht  12 :  40");
  s.setTextColor(14);
  s.locate(29, 60);
  s.printText("LEVEL : Profi");
  return fb;
}

Framebuffer zoomedSheet(const PictureSet& set) {
  // The pictures at their own size on a scratch screen, then each pixel as a
  // 3 x 3 box on the sheet.
  Framebuffer scratch;
  Screen source(scratch);
  const int picks[] = {17, 26, 42, 58, 30, 60, 45, 13};
  for (int k = 0; k < 5; ++k) place(source, k * 42, 0, set.cards[picks[k] - 1], PutAction::Pset);
  for (int k = 0; k < 3; ++k)
    place(source, k * 42, 55, set.cards[picks[k + 5] - 1], PutAction::Pset);
  place(source, 130, 55, set.plusFour, PutAction::Pset);
  Framebuffer fb;
  Screen s(fb);
  // 213 * 3 = 639 and 160 * 3 = 480, so this much of the scratch screen fits a sheet of 640 x 480.
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 213; ++x)
      s.fillBox(x * 3, y * 3, x * 3 + 2, y * 3 + 2, source.readPixel(x, y));
  }
  return fb;
}

}  // namespace zok::art
