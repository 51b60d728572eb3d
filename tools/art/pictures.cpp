/*
 * Draws the complete picture set on one in-memory screen and stores each picture as a block of
 * words. drawPictureSet passes every drawing routine to drawAndCapture, which draws at a fixed
 * position and lets capture read the same rectangle back. All pictures share that screen, so each
 * must be captured before the next is drawn.
 */
#include <algorithm>
#include <stdexcept>

#include "platform/image_block.hpp"
#include "tools/art/art_pictures.hpp"

namespace zok::art {
namespace {

// Every picture is drawn here on a cleared screen, away from the scratch corner.
constexpr int kDrawX = 100, kDrawY = 100;

template <typename Draw>
Words drawAndCapture(Screen& s, int width, int height, int slotWords, Draw draw) {
  // Without this, pixels of the previous picture would show wherever the new one draws nothing.
  s.clearScreen();
  draw(s, kDrawX, kDrawY);
  return capture(s, kDrawX, kDrawY, width, height, slotWords);
}

}  // namespace

Words capture(const Screen& s, int x, int y, int width, int height, int slotWords) {
  Words words(static_cast<std::size_t>(slotWords), 0);
  // The corners are inclusive, hence the - 1: a width of 90 from x = 100 ends at column 189.
  if (!getBlock(s, x, y, x + width - 1, y + height - 1, words)) {
    throw std::logic_error("a picture that does not fit its slot");
  }
  return words;
}

PictureSet drawPictureSet() {
  Framebuffer fb;
  Screen s(fb);
  PictureSet set;
  for (int picture = 1; picture <= 60; ++picture) {
    set.cards.push_back(
        drawAndCapture(s, kCardWidth, kCardHeight, kCardSlotWords,
                       [&](Screen& t, int x, int y) { drawCardFace(t, x, y, picture); }));
  }
  // Appended after the 60 faces; moving this line would shift positions within cards.
  set.cards.push_back(drawAndCapture(s, kCardWidth, kCardHeight, kCardSlotWords, drawCardBack));
  for (int frame = 1; frame <= 5; ++frame) {
    set.turnFrames.push_back(
        drawAndCapture(s, kCardWidth, kCardHeight, kCardSlotWords,
                       [&](Screen& t, int x, int y) { drawTurnFrame(t, x, y, frame); }));
  }
  set.weiterButton =
      drawAndCapture(s, kButtonWidth, kButtonHeight, kButtonSlotWords, drawWeiterButton);
  set.zokButton = drawAndCapture(s, kButtonWidth, kButtonHeight, kButtonSlotWords, drawZokButton);
  set.colorBox =
      drawAndCapture(s, kColorBoxWidth, kColorBoxHeight, kColorBoxSlotWords, drawColorBox);
  set.plusFour =
      drawAndCapture(s, kPlusFourWidth, kPlusFourHeight, kPlusFourSlotWords, drawPlusFourPicture);
  set.logo = drawAndCapture(s, kLogoWidth, kLogoHeight, kLogoSlotWords, drawLogo);
  set.badge = drawAndCapture(s, kBadgeSize, kBadgeSize, kBadgeSlotWords, drawBadge);
  return set;
}

}  // namespace zok::art
