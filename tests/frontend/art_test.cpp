// The generated pictures against the places and hit areas of the table, and
// the data files written by the art generator read back by the loader.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "frontend/graphics_loader.hpp"
#include "game/game.hpp"
#include "platform/image_block.hpp"
#include "tests/support/test_host.hpp"
#include "tools/art/art_output.hpp"
#include "tools/art/art_pictures.hpp"

namespace zok {
namespace {

class ArtTest : public ::testing::Test {
 protected:
  static const art::PictureSet& pictures() {
    static const art::PictureSet set = art::drawPictureSet();
    return set;
  }
};

TEST_F(ArtTest, CardsAndTurnFramesShareOneSizeThatFitsTheHandRows) {
  std::vector<const art::Words*> all;
  for (const auto& card : pictures().cards) all.push_back(&card);
  for (const auto& frame : pictures().turnFrames) all.push_back(&frame);
  ASSERT_EQ(all.size(), 66u);
  for (const art::Words* words : all) {
    EXPECT_EQ(blockWidth(*words), 40);
    EXPECT_EQ(blockHeight(*words), 51);
    EXPECT_EQ(words->size(), 520u);
  }
}

// In the tightest hand only an 11-pixel strip of a card shows: that strip of
// the corner (the top 18 rows the magnifier enlarges) tells every face apart.
TEST_F(ArtTest, TheNarrowestVisibleCornerStripTellsEveryFaceApart) {
  std::set<std::vector<int>> strips;
  for (int picture = 0; picture < 60; ++picture) {
    std::vector<int> strip;
    for (int y = 0; y < 18; ++y) {
      for (int x = 0; x < 11; ++x) strip.push_back(blockPixel(pictures().cards[picture], x, y));
    }
    strips.insert(strip);
  }
  EXPECT_EQ(strips.size(), 60u);
}

TEST_F(ArtTest, EveryColourGroupHasItsOwnBlackCards) {
  for (int kind : {13, 15}) {
    std::set<art::Words> faces;
    for (int group = 0; group < 4; ++group) faces.insert(pictures().cards[group * 15 + kind - 1]);
    EXPECT_EQ(faces.size(), 4u) << "kind " << kind;
  }
}

TEST_F(ArtTest, ButtonsFitTheirClickAreas) {
  for (const art::Words* button : {&pictures().zokButton, &pictures().weiterButton}) {
    EXPECT_LE(blockWidth(*button), 91);   // x 430-520
    EXPECT_LE(blockHeight(*button), 51);  // y 180-230 and 250-300
    EXPECT_EQ(button->size(), 1220u);
  }
}

TEST_F(ArtTest, PlusFourPictureFitsWhereItSlidesIn) {
  EXPECT_LE(blockWidth(pictures().plusFour), 140);
  EXPECT_LE(blockHeight(pictures().plusFour), 240);
  EXPECT_EQ(pictures().plusFour.size(), 2220u);
}

// The colour box put at (200, 220) and filled from (210, 230) up to white:
// the fill stays inside the box and covers the whole range of the pointer.
TEST_F(ArtTest, ColourBoxFillStaysInsideItsWhiteFrame) {
  Framebuffer fb;
  Screen s(fb);
  const art::Words& box = pictures().colorBox;
  EXPECT_EQ(box.size(), 500u);
  ASSERT_TRUE(putBlock(s, 200, 220, box, PutAction::Pset));
  s.paintRegion(210, 230, 4, 15);
  const int right = 200 + blockWidth(box) - 1, bottom = 220 + blockHeight(box) - 1;
  EXPECT_EQ(test::countColour(fb, 0, 0, 639, 479, 4),
            test::countColour(fb, 200, 220, right, bottom, 4));
  EXPECT_EQ(test::countColour(fb, 209, 229, 234, 251, 4), 26 * 23);
  // Filled again with black, as a card laid on the pile does, and then yellow.
  s.paintRegion(210, 230, 0, 15);
  s.paintRegion(210, 230, 14, 15);
  EXPECT_EQ(test::countColour(fb, 209, 229, 234, 251, 14), 26 * 23);
}

TEST_F(ArtTest, DataFilesReadBackIntoTheStores) {
  test::TestRig rig;
  ASSERT_TRUE(art::writeDataFiles(pictures(), rig.driveC.path() / "zok"));
  Game g(rig.platform);
  loadGraphics(g);
  for (int n = 1; n <= 61; ++n) {
    auto slot = g.pics.cards.slot(n);
    EXPECT_EQ(art::Words(slot.begin(), slot.end()), pictures().cards[n - 1]) << "card " << n;
  }
  for (int k = 1; k <= 5; ++k) {
    auto slot = g.pics.turnFrames.slot(k);
    EXPECT_EQ(art::Words(slot.begin(), slot.end()), pictures().turnFrames[k - 1]) << "frame " << k;
  }
  EXPECT_EQ(g.pics.weiterButton, pictures().weiterButton);
  EXPECT_EQ(g.pics.zokButton, pictures().zokButton);
  EXPECT_EQ(g.pics.colorBox, pictures().colorBox);
  EXPECT_EQ(g.pics.plusFour, pictures().plusFour);
}

}  // namespace
}  // namespace zok
