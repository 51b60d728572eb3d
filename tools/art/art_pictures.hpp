#pragma once
// The game's pictures as the art generator draws them, each captured as an
// image block and padded with zero words to the size of its slot.
#include <cstdint>
#include <vector>

#include "platform/screen.hpp"

namespace zok::art {

using Words = std::vector<std::int16_t>;

inline constexpr int kCardWidth = 40;
inline constexpr int kCardHeight = 51;
inline constexpr int kCardSlotWords = 520;
inline constexpr int kButtonSlotWords = 1220;
inline constexpr int kColorBoxSlotWords = 500;
inline constexpr int kPlusFourSlotWords = 2220;
inline constexpr int kLogoSlotWords = 980;
inline constexpr int kBadgeSlotWords = 720;

struct PictureSet {
  std::vector<Words> cards;       // 61: the faces 1-60 in game numbering, then the back
  std::vector<Words> turnFrames;  // 5
  Words weiterButton, zokButton, colorBox;
  Words plusFour;
  Words logo, badge;
};

// Draws every picture on a screen of its own and captures it.
PictureSet drawPictureSet();

// The rectangle (x, y, width x height) of the screen as a block in a slot of
// slotWords words (the block's words, then zero words).
Words capture(const Screen& s, int x, int y, int width, int height, int slotWords);

// Each picture drawn with its top-left corner at (x, y) on a black screen.
void drawCardFace(Screen& s, int x, int y, int picture);  // picture 1-60
void drawCardBack(Screen& s, int x, int y);
void drawTurnFrame(Screen& s, int x, int y, int frame);  // frame 1-5
void drawWeiterButton(Screen& s, int x, int y);
void drawZokButton(Screen& s, int x, int y);
void drawColorBox(Screen& s, int x, int y);
void drawPlusFourPicture(Screen& s, int x, int y);
void drawLogo(Screen& s, int x, int y);
void drawBadge(Screen& s, int x, int y);

// Sizes of the pictures that are not cards.
inline constexpr int kButtonWidth = 90, kButtonHeight = 50;
inline constexpr int kColorBoxWidth = 44, kColorBoxHeight = 41;
inline constexpr int kPlusFourWidth = 80, kPlusFourHeight = 110;
inline constexpr int kLogoWidth = 90, kLogoHeight = 40;
inline constexpr int kBadgeSize = 50;

}  // namespace zok::art
