#pragma once
// What every piece of the table presentation shares: the fixed places of the
// table, the pointer around drawing, the card pictures, and the game's tones
// and melodies (left out when melodies are off).
#include <span>
#include <string_view>

#include "game/game.hpp"

namespace zok {

// Fixed places of the table (top-left corners of the pictures).
inline constexpr int kStackPictureX = 330;
inline constexpr int kTurnUpX = 370;     // where a card drawn from the stack is shown
inline constexpr int kCenterRowY = 215;  // stack, turn-up place and pile
inline constexpr int kPileX = 280;
inline constexpr int kColorBoxX = 200, kColorBoxY = 220;
inline constexpr int kIndicatorX = 210, kIndicatorY = 230;  // fill start inside the box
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

// The mouse pointer, hidden before drawing that may touch it.
void hidePointer(Game& g);
void showPointer(Game& g);

// Card picture 1-61 (61 the card back) and turn-over frame 1-5.
std::span<const std::int16_t> cardPicture(const Game& g, int image);
std::span<const std::int16_t> turnFrame(const Game& g, int frame);
// What the computer's card shows: its face at level Anfänger, else the back.
int compCardImage(const Game& g, const Card& c);

// A tone (durationTicks in clock ticks of 1/18.2 s) and a melody of the music
// macro language, both skipped when melodies are off.
void tone(Game& g, double frequencyHz, double durationTicks);
void melody(Game& g, std::string_view music);

// Puts a picture with its top-left corner at (x, y).
void put(Game& g, int x, int y, std::span<const std::int16_t> picture, PutAction action);

}  // namespace zok
