#include "frontend/line_edit.hpp"

#include <gtest/gtest.h>

#include "frontend/settings.hpp"
#include "platform/cp437.hpp"
#include "tests/frontend/frontend_test_support.hpp"

namespace zok {
namespace {

using namespace test;

// How the entry ends, and so what beeps.
enum class Ending {
  Enter,   // a beep unless melodies are off
  Cancel,  // Escape or Enter at once: a beep in any case
  Full,    // the 17th character: no beep
};

// Keys from parts: an extended key as it is, any other text character by
// character.
std::vector<std::string> typed(std::initializer_list<std::string> parts) {
  std::vector<std::string> keys;
  for (const std::string& part : parts) {
    if (!part.empty() && part[0] == '\0') {
      keys.push_back(part);
    } else {
      for (char c : part) keys.emplace_back(1, c);
    }
  }
  return keys;
}

struct NameCase {
  const char* label;
  std::vector<std::string> keys;
  std::string field;       // what lineEdit returns
  std::string playerName;  // what the name becomes
  Ending ending;
};

const std::string kSixteen = "abcdefghijklmnop";

const NameCase kNameCases[] = {
    {"DoubleBlankRejectedAndCapitalsAfterBlankAndHyphen", typed({"anna-maria  lopez", kEnter}),
     "Anna-Maria Lopez", "ANNA-MARIA LOPEZ", Ending::Enter},
    {"UmlautsStayLowerCase", typed({"jürgen"_cp.str(), kEnter}), "Jürgen"_cp.str(),
     "JüRGEN"_cp.str(), Ending::Enter},
    {"EnterAtOnceIsNobody", typed({kEnter}), "", "NOBODY", Ending::Cancel},
    {"EscapeAnyTimeIsNobody", typed({"ann", kEscape}), "", "NOBODY", Ending::Cancel},
    {"TheSeventeenthCharacterEndsTheEntry", typed({kSixteen, "q", "r"}), "Abcdefghijklmnopq",
     "ABCDEFGHIJKLMNOPQ", Ending::Full},
    {"EndPastTheSeventeenthPositionEndsTheEntry", typed({kSixteen, kHome, kInsert, "x", kEnd}),
     "XAbcdefghijklmnop", "XABCDEFGHIJKLMNOP", Ending::Full},
    {"InsertIntoAFullFieldDropsTheLastCharacter",
     typed({kSixteen, kHome, kRight, kRight, kRight, kRight, kInsert, "x", kLeft, "y", kEnter}),
     "Abcdyxefghijklmno", "ABCDYXEFGHIJKLMNO", Ending::Enter},
    {"FenoIsTheBoss", typed({"feno", kEnter}), "Feno", "Mein Chef", Ending::Enter},
    {"FenoAtTheStartIsEnough", typed({"fenomenal", kEnter}), "Fenomenal", "Mein Chef",
     Ending::Enter},
    {"LuraIsTheBossToo", typed({"lura", kEnter}), "Lura", "Meine Chefin", Ending::Enter},
    {"ZilkaAndMore", typed({"zilka maus", kEnter}), "Zilka Maus", "Zuckerpuppe", Ending::Enter},
    {"ZilkIsJustAName", typed({"zilk", kEnter}), "Zilk", "ZILK", Ending::Enter},
    {"ADigitMayComeFirst", typed({"1abc", kEnter}), "1abc", "1ABC", Ending::Enter},
    {"NoHyphenOrBlankFirst", typed({"- x", kEnter}), "X", "X", Ending::Enter},
    {"SmallOUmlautIsTheHighestFirstCode", typed({"\x94x", kEnter}), "\x94x", "\x94X",
     Ending::Enter},
    {"CapitalOUmlautOnlyLater", typed({"\x99o\x99", kEnter}), "O\x99", "O\x99", Ending::Enter},
    {"NoExtendedKeyFirst", typed({kRight, kDelete, "b", kEnter}), "B", "B", Ending::Enter},
    {"HomeAndDelete", typed({"abc", kHome, kDelete, kEnter}), "Bc", "BC", Ending::Enter},
    {"BackspaceThenOverwrite", typed({"abc", kLeft, kLeft, kBackspace, "x", kEnter}), "Xc", "XC",
     Ending::Enter},
    {"BackspaceAtTheStartDoesNothing", typed({"ab", kHome, kBackspace, kEnd, "c", kEnter}), "Abc",
     "ABC", Ending::Enter},
    {"InsertAtTheStart", typed({"abc", kHome, kInsert, "x", kEnter}), "XAbc", "XABC",
     Ending::Enter},
    {"RightStopsBehindTheText", typed({"ab", kHome, kRight, kRight, kRight, kRight, "c", kEnter}),
     "Abc", "ABC", Ending::Enter},
    {"BlankOrHyphenAfterBlankOrHyphenRejected", typed({"a -b- c", kEnter}), "A B-C", "A B-C",
     Ending::Enter},
    // The filter and the capital look at the end of the text, wherever the cursor is.
    {"TheEndOfTheTextDecidesNotTheCursor", typed({"ab ", kHome, "-", "x", kEnter}), "Xb ", "XB ",
     Ending::Enter},
    {"EnterCapitalisesAfterInnerBlanks", typed({"ab", kHome, kRight, kInsert, " ", kEnter}), "A B",
     "A B", Ending::Enter},
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.label;
}

class NameEntry : public ::testing::TestWithParam<NameCase> {};

// Every case with melodies on and off: the text, the name and the beeps; the
// keys typed after the entry ended stay unread.
TEST_P(NameEntry, FieldNameAndBeep) {
  const NameCase& c = GetParam();
  for (bool melodyOff : {false, true}) {
    SCOPED_TRACE(melodyOff ? "melodies off" : "melodies on");
    TestRig rig;
    Game g(rig.platform);
    g.s.melodyOff = melodyOff;
    for (const std::string& key : c.keys) rig.host.pressKey(key);
    rig.host.pressKey("z");
    const std::string field = lineEdit(g, "", 17, 41, 18);
    EXPECT_EQ(field, c.field);
    EXPECT_EQ(playerNameFrom(field), c.playerName);
    const bool beeps = c.ending == Ending::Cancel || (c.ending == Ending::Enter && !melodyOff);
    EXPECT_EQ(tonesAt(rig.host, Sound::kBeepFrequencyHz).size(), beeps ? 1u : 0u);
    const std::size_t unread =
        c.label == std::string("TheSeventeenthCharacterEndsTheEntry") ? 2 : 1;
    EXPECT_EQ(rig.host.keys().size(), unread) << "a key after the end is never read";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NameEntry, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Whether the cell shows the character in the colour, with the pixel rows
// firstRow-lastRow inverted by the cursor mark (none when firstRow > lastRow).
bool cellShows(const Framebuffer& picture, int row, int column, char c, int colour, int firstRow,
               int lastRow) {
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool ink = (kFont8x16[static_cast<unsigned char>(c)][y] & (0x80 >> x)) != 0;
      const bool inverted = y >= firstRow && y <= lastRow;
      const int expected = (ink ? colour : 0) ^ (inverted ? colour : 0);
      if (picture.at(8 * (column - 1) + x, 16 * (row - 1) + y) != expected) return false;
    }
  }
  return true;
}

TEST(LineEditField, ShowsTheTextPaddedWithAsterisksAndACursorMarkThatFollowsTheMode) {
  TestRig rig;
  Game g(rig.platform);
  rig.platform.screen.setTextColor(12);
  std::vector<Framebuffer> seen;
  auto look = [&seen](VirtualHost& h) { seen.push_back(h.framebuffer()); };
  rig.host.schedule(1.0, [](VirtualHost& h) { h.typeText("ab"); });
  rig.host.schedule(2.0, look);
  rig.host.schedule(2.5, [](VirtualHost& h) { h.pressKey(kInsert); });
  rig.host.schedule(3.0, look);
  rig.host.schedule(3.5, [](VirtualHost& h) { h.pressKey(kLeft); });
  rig.host.schedule(4.0, look);
  rig.host.schedule(4.5, [](VirtualHost& h) { h.pressKey(kEnter); });
  EXPECT_EQ(lineEdit(g, "", 17, 41, 18), "Ab");
  ASSERT_EQ(seen.size(), 3u);

  // Overwrite: a block over the first asterisk behind the text.
  EXPECT_EQ(textAt(seen[0], 18, 41, 2), "Ab");
  EXPECT_TRUE(cellShows(seen[0], 18, 43, '*', 12, 0, 15));
  EXPECT_EQ(textAt(seen[0], 18, 44, 14), std::string(14, '*'));
  // Insert: the lower part of the cell.
  EXPECT_TRUE(cellShows(seen[1], 18, 43, '*', 12, 10, 15));
  // Moved onto the "b"; the asterisk is plain again.
  EXPECT_TRUE(cellShows(seen[2], 18, 42, 'b', 12, 10, 15));
  EXPECT_TRUE(cellShows(seen[2], 18, 43, '*', 12, 1, 0));
  EXPECT_EQ(countColour(seen[2], 0, 0, 639, 16 * 17 - 1, 0), 640 * 16 * 17) << "nothing above";
}

}  // namespace
}  // namespace zok
