// The draw stack's calls shown on the table.
#include "table/stack_table.hpp"

#include <gtest/gtest.h>

#include "game/table_places.hpp"
#include "platform/screen.hpp"
#include "table/presentation.hpp"
#include "tests/table/table_test_support.hpp"

namespace zok {
namespace {

class StackTableTest : public test::TableTest {
 protected:
  // Both corners belong to the box, so it spans the 40 x 51 pixels of one card.
  int stackPixels(int colour) {
    return test::countColour(picture(), kStackPictureX, kCenterRowY, kStackPictureX + 39,
                             kCenterRowY + 50, colour);
  }
  TableStackPresenter table;
};

TEST_F(StackTableTest, TheShuffleMessageIsShownThenBlankedLeavingTheRestOfTheRow) {
  // Grey covers all of text row 29 first; without it, blanked cells could not be told from cells
  // never touched.
  screen().fillBox(0, 28 * 16, 639, 29 * 16 - 1, 7);
  table.shuffleBegan(g);
  EXPECT_TRUE(textCellsShow(picture(), 29, 28, "Ich mische die Karten ...."));
  table.shuffleEnded(g);
  // The message's 26 cells from column 28 on are blank, the rest of the row untouched.
  EXPECT_EQ(test::countColour(picture(), 27 * 8, 28 * 16, 53 * 8 - 1, 29 * 16 - 1, 0), 26 * 8 * 16);
  // Columns 1 to 27 and 54 to 80 keep their grey: 27 + 26 + 27 cells make up the row's 80.
  EXPECT_EQ(test::countColour(picture(), 0, 28 * 16, 27 * 8 - 1, 29 * 16 - 1, 7), 27 * 8 * 16);
  EXPECT_EQ(test::countColour(picture(), 53 * 8, 28 * 16, 639, 29 * 16 - 1, 7), 27 * 8 * 16);
}

TEST_F(StackTableTest, TheCounterAndThePictureFollowTheStack) {
  put(g, kStackPictureX, kCenterRowY, cardPicture(g, Pictures::kCardBackImage), PutAction::Pset);
  // The fixture's card back has a white frame one pixel wide, which leaves 38 x 49 pixels of its
  // fill colour 9.
  ASSERT_EQ(stackPixels(9), 38 * 49);
  table.stackPictureTakenOff(g);
  EXPECT_EQ(stackPixels(0), 40 * 51);
  table.stackPictureReturned(g);
  EXPECT_EQ(stackPixels(9), 38 * 49);
  g.s.deckCount = 39;
  table.stackCountChanged(g);
  // The count stands right-aligned in three cells, padded with blanks.
  EXPECT_TRUE(textCellsShow(picture(), 13, 43, " 39"));
  g.s.deckCount = 0;
  table.stackCountChanged(g);
  EXPECT_TRUE(textCellsShow(picture(), 13, 43, "  0"));
  table.deckScreenCleared(g);
  EXPECT_EQ(test::countColour(picture(), 0, 0, 639, 479, 0), 640 * 480);
}

}  // namespace
}  // namespace zok
