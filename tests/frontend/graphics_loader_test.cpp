/*
 * Writes number files into a temporary drive C, runs loadGraphics and compares the picture stores,
 * the screen and the reported error with what was written. The loader takes zokdat.dat first, then
 * draws the progress bar, reads weitzok.dat, shows the logo and reads plusvier.dat. Which file is
 * damaged therefore decides how much is on the screen when the load fails. A failure arrives as a
 * FatalError with a message and the file's name, and a test needs a new rig and game wherever an
 * earlier load could hide a result.
 */
#include "frontend/graphics_loader.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "frontend/builtin_images.hpp"
#include "game/game.hpp"
#include "platform/clock.hpp"
#include "platform/fatal.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

// The first file holds 66 blocks of 520 words, 61 cards and then 5 turn frames: 34320 numbers. The
// second holds two buttons of 1220 words and the colour box of 500, together 2940.
constexpr int kCardWords = 66 * 520, kButtonWords = 2940, kPlusFourWords = 2220;

// Distinct words over the whole 16-bit range, different for each file.
std::vector<std::int16_t> sampleWords(int count, int seed) {
  std::vector<std::int16_t> words(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    // 7919 is odd, so the values repeat only after 65536 steps and even the 34320 card words have
    // no duplicates; a word that lands in the wrong place shows up. For seed 1 the first word is
    // 104729 % 65536 = 39193, less 32768, which gives 6425.
    words[k] = static_cast<std::int16_t>((k * 7919 + seed * 104729) % 65536 - 32768);
  }
  return words;
}

enum class Layout { OnePerLine, CommasInLongLines };

// The comma layout puts 37 numbers on a line, with blanks around every fifth or so comma to try
// the parser. Unless the count is a multiple of 37 the file ends in a comma without a line end:
// 34320 numbers leave a last line of 21.
void writeNumbers(const std::filesystem::path& path, const std::vector<std::int16_t>& words,
                  Layout layout) {
  // An output stream creates the file but not its directory, and the temporary drive has no zok
  // directory yet.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path);
  for (std::size_t k = 0; k < words.size(); ++k) {
    out << words[k];
    if (layout == Layout::OnePerLine || k % 37 == 36) {
      out << "\n";
    } else {
      out << (k % 5 == 0 ? " , " : ",");
    }
  }
}

// A good set of files, each with its own seed so that mixed-up files would be noticed. The lists
// can be changed, and a test spoils its copy before writing it.
struct SampleData {
  std::vector<std::int16_t> cards = sampleWords(kCardWords, 1);
  std::vector<std::int16_t> buttons = sampleWords(kButtonWords, 2);
  std::vector<std::int16_t> plusFour = sampleWords(kPlusFourWords, 3);
};

class GraphicsLoaderTest : public ::testing::Test {
 protected:
  std::filesystem::path zokDir() const { return rig.driveC.path() / "zok"; }

  void writeFiles(const SampleData& data, Layout layout) {
    writeNumbers(zokDir() / "zokdat.dat", data.cards, layout);
    writeNumbers(zokDir() / "weitzok.dat", data.buttons, layout);
    writeNumbers(zokDir() / "plusvier.dat", data.plusFour, layout);
  }

  // The store words in reading order, as one list per file.
  std::vector<std::int16_t> cardWordsLoaded() const {
    std::vector<std::int16_t> words;
    // Slots are numbered from 1, and this order, cards before turn frames, is the order of the
    // numbers in the file.
    for (int n = 1; n <= 61; ++n) {
      auto slot = g.pics.cards.slot(n);
      words.insert(words.end(), slot.begin(), slot.end());
    }
    for (int k = 1; k <= 5; ++k) {
      auto slot = g.pics.turnFrames.slot(k);
      words.insert(words.end(), slot.begin(), slot.end());
    }
    return words;
  }
  // Joins the three stores in file order: weiterButton, zokButton, colorBox.
  std::vector<std::int16_t> buttonWordsLoaded() const {
    std::vector<std::int16_t> words = g.pics.weiterButton;
    words.insert(words.end(), g.pics.zokButton.begin(), g.pics.zokButton.end());
    words.insert(words.end(), g.pics.colorBox.begin(), g.pics.colorBox.end());
    return words;
  }

  FatalError loadExpectingFailure() {
    try {
      loadGraphics(g);
    } catch (const FatalError& error) {
      return error;
    }
    // This marks the test as failed without leaving it; the empty error returned lets the caller's
    // own checks go on.
    ADD_FAILURE() << "loadGraphics did not fail";
    return {};
  }

  // The rig has to be declared before the game, which is built on its platform.
  test::TestRig rig;
  Game g{rig.platform};
};

TEST_F(GraphicsLoaderTest, OneNumberPerLineAndCommaSeparatedLinesLoadTheSame) {
  const SampleData data;
  for (Layout layout : {Layout::OnePerLine, Layout::CommasInLongLines}) {
    // A new rig and game for each layout, so the second pass cannot succeed on pictures left by
    // the first.
    test::TestRig freshRig;
    Game fresh(freshRig.platform);
    // The upper and mixed case here differs from the names the loader asks for, such as
    // c:/zok/zokdat.dat, so the load also shows that case does not matter on drive C.
    writeNumbers(freshRig.driveC.path() / "ZOK" / "ZOKDAT.DAT", data.cards, layout);
    writeNumbers(freshRig.driveC.path() / "ZOK" / "weitzok.dat", data.buttons, layout);
    writeNumbers(freshRig.driveC.path() / "ZOK" / "PlusVier.dat", data.plusFour, layout);
    loadGraphics(fresh);
    std::vector<std::int16_t> cards;
    for (int n = 1; n <= 61; ++n) {
      auto slot = fresh.pics.cards.slot(n);
      cards.insert(cards.end(), slot.begin(), slot.end());
    }
    for (int k = 1; k <= 5; ++k) {
      auto slot = fresh.pics.turnFrames.slot(k);
      cards.insert(cards.end(), slot.begin(), slot.end());
    }
    EXPECT_EQ(cards, data.cards);
    // The second file is cut at 1220 and 2440: words 0-1219, 1220-2439 and the last 500.
    EXPECT_EQ(fresh.pics.weiterButton,
              std::vector<std::int16_t>(data.buttons.begin(), data.buttons.begin() + 1220));
    EXPECT_EQ(fresh.pics.zokButton,
              std::vector<std::int16_t>(data.buttons.begin() + 1220, data.buttons.begin() + 2440));
    EXPECT_EQ(fresh.pics.colorBox,
              std::vector<std::int16_t>(data.buttons.begin() + 2440, data.buttons.end()));
    EXPECT_EQ(fresh.pics.plusFour, data.plusFour);
  }
}

TEST_F(GraphicsLoaderTest, NumbersLeftOverAtTheEndAreNotRead) {
  SampleData data;
  // The value is 9999, one number more than the 2220 the picture takes.
  data.plusFour.push_back(99999 % 30000);
  data.buttons.push_back(-7);
  writeFiles(data, Layout::CommasInLongLines);
  loadGraphics(g);
  EXPECT_EQ(cardWordsLoaded(), data.cards);
  EXPECT_EQ(buttonWordsLoaded(),
            std::vector<std::int16_t>(data.buttons.begin(), data.buttons.end() - 1));
}

TEST_F(GraphicsLoaderTest, EndsOnACleanScreenWithTheLogoAtItsPlace) {
  writeFiles(SampleData{}, Layout::OnePerLine);
  loadGraphics(g);
  EXPECT_EQ(g.pics.logo, std::vector<std::int16_t>(kBuiltinLogo.begin(), kBuiltinLogo.end()));
  const Framebuffer& fb = rig.host.framebuffer();
  int strayPixels = 0, logoMismatches = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // The logo is 90 x 40 pixels put at (300, 220), so its last pixel is (389, 259). Everything
      // outside must be black, which also shows that the progress bar was erased.
      const bool inLogo = x >= 300 && x < 390 && y >= 220 && y < 260;
      if (inLogo) {
        logoMismatches +=
            static_cast<int>(fb.at(x, y) != blockPixel(g.pics.logo, x - 300, y - 220));
      } else {
        strayPixels += static_cast<int>(fb.at(x, y) != 0);
      }
    }
  }
  EXPECT_EQ(strayPixels, 0);
  EXPECT_EQ(logoMismatches, 0);
}

// A second file one number short: the program ends after the full progress
// bar and before the logo, so the bar is still on the screen.
TEST_F(GraphicsLoaderTest, ShortSecondFileEndsAfterTheBarAndBeforeTheLogo) {
  SampleData data;
  data.buttons.pop_back();
  writeFiles(data, Layout::OnePerLine);
  const FatalError error = loadExpectingFailure();
  EXPECT_EQ(error.message, "Input past end of file");
  EXPECT_EQ(error.file, "C:/zok/weitzok.dat");

  const Framebuffer& fb = rig.host.framebuffer();
  // The last block covers x 555-561, over the innermost blue line at x 561.
  EXPECT_EQ(test::countColour(fb, 555, 80, 561, 110, 4), 7 * 31);
  // Blocks are 7 pixels wide and start every 8 pixels: the last of the 61 starts at 75 + 60 * 8 =
  // 555 and ends at 561. The blue at 562 is the border just right of it.
  EXPECT_EQ(fb.at(562, 95), 1);
  EXPECT_EQ(fb.at(554, 95), 0) << "one-pixel gap before the last block";
  // The first block starts at x 75; the left border x 71-74 keeps its blue.
  EXPECT_EQ(test::countColour(fb, 71, 79, 74, 111, 1), 4 * 33);
  EXPECT_EQ(test::countColour(fb, 75, 80, 81, 110, 4), 7 * 31);
  EXPECT_EQ(test::countColour(fb, 69, 74, 566, 74, 15), 498) << "the white outline";
  // Only the blocks themselves are red: 61 of 7 x 31 pixels, with the gaps left out.
  EXPECT_EQ(test::countColour(fb, 75, 80, 561, 110, 4), 61 * 7 * 31);
  // No logo yet.
  EXPECT_EQ(test::countColour(fb, 300, 220, 389, 259, 0), 90 * 40);
  // The logo's store still holds 980 zeros, so nothing was put into it before the error.
  EXPECT_EQ(std::count(g.pics.logo.begin(), g.pics.logo.end(), 0), 980);
  // One second's pause, then every block waited for the next clock tick.
  EXPECT_GE(rig.host.now(), 1.0 + 60 * kTickSeconds);
}

TEST_F(GraphicsLoaderTest, BadFilesEndTheProgramWithThePlatformsReport) {
  struct Case {
    const char* what;
    // Damages a good set of data before it is written; 34319 is one number short of the first
    // file.
    std::function<void(SampleData&)> spoil;
    const char* message;
    const char* file;
  };
  const Case cases[] = {
      {"first file short", [](SampleData& d) { d.cards.resize(34319); }, "Input past end of file",
       "c:/zok/zokdat.dat"},
      {"third file short", [](SampleData& d) { d.plusFour.resize(100); }, "Input past end of file",
       "C:/ZOK/plusvier.dat"},
  };
  for (const Case& c : cases) {
    test::TestRig freshRig;
    Game fresh(freshRig.platform);
    SampleData data;
    c.spoil(data);
    const auto dir = freshRig.driveC.path() / "zok";
    writeNumbers(dir / "zokdat.dat", data.cards, Layout::OnePerLine);
    writeNumbers(dir / "weitzok.dat", data.buttons, Layout::OnePerLine);
    writeNumbers(dir / "plusvier.dat", data.plusFour, Layout::OnePerLine);
    try {
      loadGraphics(fresh);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, c.message) << c.what;
      // The report keeps the loader's own spelling of the path, hence C:/ZOK here although the
      // directory on disk is zok.
      EXPECT_EQ(error.file, c.file) << c.what;
    }
  }
}

TEST_F(GraphicsLoaderTest, MissingFirstFileIsNotFoundBeforeAnythingIsDrawn) {
  // The directory exists but is empty, so it is the file itself that is missing.
  std::filesystem::create_directories(zokDir());
  const FatalError error = loadExpectingFailure();
  EXPECT_EQ(error.message, "File not found");
  EXPECT_EQ(error.file, "c:/zok/zokdat.dat");
  // All 307200 pixels are still black: the first file is opened before the bar's frame is drawn.
  EXPECT_EQ(test::countColour(rig.host.framebuffer(), 0, 0, 639, 479, 0), 640 * 480);
}

TEST_F(GraphicsLoaderTest, OverflowAndGarbageInAFileAreReported) {
  SampleData data;
  writeFiles(data, Layout::OnePerLine);
  {
    // Replaces the good third file. The inner block closes the stream, so the text is on the disk
    // before the load begins.
    std::ofstream out(zokDir() / "plusvier.dat");
    // 40000 is above 32767, the largest 16-bit word. The error comes at this number, before the
    // shortness of the file can matter.
    out << "1,2,40000\n";
  }
  EXPECT_EQ(loadExpectingFailure().message, "Overflow");

  test::TestRig freshRig;
  Game fresh(freshRig.platform);
  writeNumbers(freshRig.driveC.path() / "zok" / "zokdat.dat", data.cards, Layout::OnePerLine);
  // The temporary stream closes at the end of this statement. No third file is written, since the
  // load must already stop at the word in the second.
  std::ofstream(freshRig.driveC.path() / "zok" / "weitzok.dat") << "1,2,zwei\n";
  try {
    loadGraphics(fresh);
    ADD_FAILURE() << "loaded garbage";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.message, "Bad number in data file");
    EXPECT_EQ(error.file, "C:/zok/weitzok.dat");
  }
}

TEST_F(GraphicsLoaderTest, BadgeComesFromTheBuiltInDataOnACleanScreen) {
  // Colour 9 everywhere first, so that the black screen checked below can only come from
  // loadBadge. No data file is written in this test.
  rig.platform.screen.fillBox(0, 0, 639, 479, 9);
  loadBadge(g);
  EXPECT_EQ(g.pics.badge, std::vector<std::int16_t>(kBuiltinBadge.begin(), kBuiltinBadge.end()));
  EXPECT_EQ(test::countColour(rig.host.framebuffer(), 0, 0, 639, 479, 0), 640 * 480);
}

}  // namespace
}  // namespace zok
