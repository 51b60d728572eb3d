/*
 * Captures rectangles of the screen into blocks of 16-bit words and puts them back, checking both
 * the packed layout and the pixels. getBlock stores width and height in the first two words and
 * then, row by row, one run of bytes for each of four colour planes; putBlock unpacks this with
 * Pset or Xor. The fixture's screen draws into a framebuffer that the tests also read and write
 * directly. A refused call must leave its target as it was and make one report.
 */
#include "platform/image_block.hpp"

#include <gtest/gtest.h>

#include "tests/support/report_guard.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

class ImageBlockTest : public ::testing::Test {
 protected:
  // Neighbouring pixels always differ, by 7 across and 3 down modulo 16, so a block shifted by one
  // pixel does not go unnoticed.
  void drawPattern() {
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) fb.at(x, y) = static_cast<std::uint8_t>((x * 7 + y * 3) % 16);
    }
  }
  // Declared before the screen, which is constructed on it.
  Framebuffer fb;
  Screen screen{fb};
};

// Two words of header plus four planes of whole bytes a row: width 50 takes 7 bytes, so 7 * 4 * 50
// + 4 = 1404 bytes, or 702 words.
TEST(BlockWords, SizesOfTheGamesBlocks) {
  EXPECT_EQ(blockWords(50, 50), 702u);
  EXPECT_EQ(blockWords(11, 11), 46u);
  EXPECT_EQ(blockWords(90, 40), 962u);
  EXPECT_EQ(blockWords(1, 1), 4u);
}

TEST_F(ImageBlockTest, OnePixelCaptureHoldsOneByteAPlane) {
  fb.at(5, 6) = 0b1011;
  // Twice the 4 words needed, filled with a mark that shows a write past the block.
  std::vector<std::int16_t> slot(8, 0x5555);
  ASSERT_TRUE(getBlock(screen, 5, 6, 5, 6, slot));
  EXPECT_EQ(slot[0], 1);
  EXPECT_EQ(slot[1], 1);
  // Planes 0..3 in bytes 4..7: bits 1, 1, 0, 1 in the top bit of each byte.
  EXPECT_EQ(static_cast<std::uint16_t>(slot[2]), 0x8080);
  // Plane 2 is the low byte and clear, plane 3 the high byte and set.
  EXPECT_EQ(static_cast<std::uint16_t>(slot[3]), 0x8000);
  EXPECT_EQ(slot[4], 0x5555) << "nothing past the block is written";
}

TEST_F(ImageBlockTest, WidthFiftyHasSevenBytePlaneRowsWhoseSpareBitsAreIgnored) {
  drawPattern();
  std::vector<std::int16_t> block(720);
  ASSERT_TRUE(getBlock(screen, 100, 100, 149, 149, block));
  // Row 0, plane 0, byte 6 (byte 10 of the block) holds pixels 48 and 49 only.
  auto byteAt = [&](int i) {
    // Bytes lie low byte first in each word, so an even index takes the lower half.
    auto w = static_cast<std::uint16_t>(block[i / 2]);
    return (i % 2) != 0 ? w >> 8 : w & 0xFF;
  };
  // Four header bytes, then byte 6 of the row. Its top two bits are pixels 48 and 49; the lower
  // six are spare.
  EXPECT_EQ(byteAt(4 + 6) & 0x3F, 0);
  // Setting the spare bits changes nothing that is put.
  block[5] = static_cast<std::int16_t>(static_cast<std::uint16_t>(block[5]) | 0x3F);
  Framebuffer copy = fb;
  ASSERT_TRUE(putBlock(screen, 100, 100, block, PutAction::Pset));
  EXPECT_EQ(test::countDifferences(fb, copy), 0);
}

TEST_F(ImageBlockTest, CaptureAndPsetReproduceTheRectangle) {
  drawPattern();
  // 40 x 51 takes 5 * 4 * 51 + 4 = 1024 bytes, 512 words.
  std::vector<std::int16_t> block(520);
  ASSERT_TRUE(getBlock(screen, 339, 220, 300, 170, block));  // corners in either order
  EXPECT_EQ(blockWidth(block), 40);
  EXPECT_EQ(blockHeight(block), 51);
  EXPECT_EQ(blockPixel(block, 3, 4), fb.at(303, 174));
  Framebuffer before = fb;
  // Cleared first, so that pixels left from the capture cannot pass for pixels put.
  screen.fillBox(0, 0, 639, 479, 0);
  ASSERT_TRUE(putBlock(screen, 300, 170, block, PutAction::Pset));
  for (int y = 170; y <= 220; ++y) {
    for (int x = 300; x <= 339; ++x) ASSERT_EQ(fb.at(x, y), before.at(x, y));
  }
  // Putting a block moves the pen to the block's upper left corner.
  EXPECT_EQ(screen.pen.x, 300);
  EXPECT_EQ(screen.pen.y, 170);
}

TEST_F(ImageBlockTest, XorTwiceRestoresAnyPicture) {
  drawPattern();
  std::vector<std::int16_t> block(520);
  ASSERT_TRUE(getBlock(screen, 10, 20, 49, 70, block));
  Framebuffer before = fb;
  ASSERT_TRUE(putBlock(screen, 280, 140, block, PutAction::Xor));
  // Without this a put that did nothing would pass the test.
  EXPECT_GT(test::countDifferences(fb, before), 0);
  ASSERT_TRUE(putBlock(screen, 280, 140, block, PutAction::Xor));
  EXPECT_EQ(test::countDifferences(fb, before), 0);
}

TEST_F(ImageBlockTest, RectanglesOffTheScreenAndSmallSlotsAreRefused) {
  std::vector<std::int16_t> block(520);
  ASSERT_TRUE(getBlock(screen, 0, 0, 39, 50, block));
  test::ExpectedReports reports;
  Framebuffer before = fb;
  // The block is 40 wide, so at 600 it ends on column 639 and just fits; at 601 it does not.
  EXPECT_TRUE(putBlock(screen, 600, 100, block, PutAction::Xor));
  EXPECT_TRUE(putBlock(screen, 600, 100, block, PutAction::Xor));
  screen.fillBox(0, 0, 639, 479, 5);
  before = fb;
  EXPECT_FALSE(putBlock(screen, 601, 100, block, PutAction::Pset));
  // 51 rows from 430 would end on row 480, one below the last.
  EXPECT_FALSE(putBlock(screen, 0, 430, block, PutAction::Pset));
  EXPECT_FALSE(putBlock(screen, -1, 0, block, PutAction::Pset));
  EXPECT_EQ(test::countDifferences(fb, before), 0);

  std::vector<std::int16_t> small(45, 7);
  EXPECT_FALSE(getBlock(screen, 0, 0, 10, 10, small)) << "an 11 x 11 block needs 46 words";
  EXPECT_EQ(small[0], 7);
  EXPECT_FALSE(getBlock(screen, 630, 0, 640, 10, block));
  EXPECT_EQ(reports.lines().size(), 5u) << "one report for each refusal";
}

}  // namespace
}  // namespace zok
