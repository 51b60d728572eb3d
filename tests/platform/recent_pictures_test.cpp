// Pictures kept decoded (RecentPictures for words put as they are, the
// store's own slots) are put as their words say at that moment: a kept
// picture gives the pixels a fresh decoding gives, and words changed in
// place after a put are decoded anew.
#include "platform/recent_pictures.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/test_host.hpp"

namespace zok {
namespace {

class RecentPicturesTest : public ::testing::Test {
 protected:
  RecentPicturesTest() {
    cachedScreen.recentPictures = &recent;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        cachedFb->at(x, y) = plainFb->at(x, y) = static_cast<std::uint8_t>((x * 5 + y * 3) % 16);
      }
    }
  }
  // Captures the rectangle (on both screens alike) into the words.
  void capture(int left, int top, std::vector<std::int16_t>& words) {
    ASSERT_TRUE(getBlock(plainScreen, left, top, left + 39, top + 50, words));
  }
  void putBoth(int x, int y, const Picture& picture, PutAction action) {
    ASSERT_TRUE(putBlock(cachedScreen, x, y, picture, action));
    ASSERT_TRUE(putBlock(plainScreen, x, y, picture, action));
  }

  std::unique_ptr<Framebuffer> cachedFb = std::make_unique<Framebuffer>();
  std::unique_ptr<Framebuffer> plainFb = std::make_unique<Framebuffer>();
  Screen cachedScreen{*cachedFb};
  Screen plainScreen{*plainFb};
  RecentPictures recent;
};

TEST_F(RecentPicturesTest, WordsChangedInPlaceAreDecodedAnew) {
  std::vector<std::int16_t> words(520);
  std::vector<std::int16_t> other(520);
  capture(0, 0, words);
  capture(30, 40, other);
  struct Put {
    const char* what;
    int x, y;
    PutAction action;
    bool rewrite;  // the words are captured anew from (x / 4, y / 4) first
  };
  const Put puts[] = {
      {"a first put", 200, 150, PutAction::Pset, false},
      {"the same words again", 300, 150, PutAction::Xor, false},
      {"the same words once more", 300, 150, PutAction::Xor, false},
      {"the words captured anew in place", 200, 300, PutAction::Pset, true},
      {"those words again", 400, 300, PutAction::Xor, false},
      {"at the screen's right edge", 600, 429, PutAction::Xor, false},
  };
  for (const Put& put : puts) {
    if (put.rewrite) capture(put.x / 4, put.y / 4, words);
    putBoth(put.x, put.y, words, put.action);
    putBoth(put.x / 2, put.y / 2, other, put.action);
    ASSERT_EQ(test::countDifferences(*cachedFb, *plainFb), 0) << put.what;
    DecodedPicture fresh;
    decodeBlock(words, 40, 51, fresh);
    EXPECT_TRUE(recent.decoded(words, 40, 51).pixels == fresh.pixels) << put.what;
  }
  // One pixel of the words changed: the next put shows it.
  words[2] = static_cast<std::int16_t>(words[2] ^ 0x0080);
  putBoth(100, 200, words, PutAction::Pset);
  EXPECT_EQ(test::countDifferences(*cachedFb, *plainFb), 0);
}

TEST_F(RecentPicturesTest, AStoreSlotWrittenAfterAPutIsPutAnew) {
  PictureStore store(520, 2);
  ASSERT_TRUE(getBlock(plainScreen, 0, 0, 39, 50, store.slot(1)));
  putBoth(200, 200, store.picture(1), PutAction::Pset);
  ASSERT_TRUE(getBlock(plainScreen, 50, 30, 89, 80, store.slot(1)));
  putBoth(300, 200, store.picture(1), PutAction::Pset);
  EXPECT_EQ(test::countDifferences(*cachedFb, *plainFb), 0);
  for (int y = 0; y < 51; ++y) {
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(cachedFb->at(300 + x, 200 + y), plainFb->at(50 + x, 30 + y)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace zok
