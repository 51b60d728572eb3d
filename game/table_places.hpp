#pragma once
// The fixed places of the game table (top-left corners of the pictures, in
// screen pixels) and the strips the hand rows are drawn in. Every part that
// draws on the table or tests a click on it takes them from here.
#include "platform/pointer_device.hpp"

namespace zok {

inline constexpr int kStackPictureX = 330;
inline constexpr int kTurnUpX = 370;     // where a card drawn from the stack is shown
inline constexpr int kCenterRowY = 215;  // stack, turn-up place and pile
inline constexpr int kPileX = 280;
inline constexpr int kColorBoxX = 200, kColorBoxY = 220;
// The colour indicator: the inside of the colour box, filled from this point
// up to its white frame.
inline constexpr int kIndicatorX = 210, kIndicatorY = 230;
inline constexpr int kIndicatorBorder = 15;
inline constexpr int kZokButtonX = 430, kZokButtonY = 180;
inline constexpr int kWeiterButtonX = 430, kWeiterButtonY = 250;
inline constexpr int kBadgeX = 560, kBadgeY = 215;
inline constexpr int kRingX = 100, kRingY = 230;
inline constexpr int kMagnifierX1 = 260, kMagnifierY1 = 285;
inline constexpr int kMagnifierX2 = 336, kMagnifierY2 = 320;

// Hand rows: the computer's at the top, the human's at the bottom, and the
// displaced places of a card about to be laid.
inline constexpr int kCompRowY = 20;
inline constexpr int kCompLoweredY = 80;
inline constexpr int kHumanRowY = 380;
inline constexpr int kHumanLiftedY = 320;
inline constexpr int kRowLeft = 4, kRowRight = 635;
// The human's row ends here; a pointer between kHumanRowY and this is over
// the hand row (when it is also over the cards).
inline constexpr int kHumanRowBottom = 430;
// The computer's row at rest ends here, a card's height below kCompRowY.
inline constexpr int kCompRowBottom = 70;

// Where a click on the table counts (inclusive bounds).
struct TableRegion {
  int x1, y1, x2, y2;
  constexpr bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
inline constexpr TableRegion kZokButtonRegion{430, 180, 520, 230};
inline constexpr TableRegion kWeiterButtonRegion{430, 250, 520, 300};
inline constexpr TableRegion kDrawStackRegion{327, 212, 370, 268};

// Where the colour dialog holds the pointer: the colour box's inside.
inline constexpr PointerRange kColorDialogRange{209, 234, 229, 251};
// Where the pointer is put after the colour dialog and at each move of the
// computer.
struct TablePoint {
  int x, y;
};
inline constexpr TablePoint kPointerHome{320, 350};

// The stack counter: deckCount in "###" at this text cell.
inline constexpr int kStackCountRow = 13, kStackCountColumn = 43;
// The message row of the table.
inline constexpr int kMessageRow = 29;

}  // namespace zok
