#pragma once
// Everything that moves on the table: drawn with the exclusive-or put (draw,
// wait, draw again to erase) and paced by the display retrace or by short
// clock waits. Each call runs to its end before the game goes on; only the
// logo effect can be cut short.
#include <cstdint>
#include <span>

#include "game/game.hpp"
#include "game/scoring.hpp"  // RevealPacing

namespace zok {

// The card back slides out of the stack to the turn-up place: five clock
// steps of 0.01 s at x = 330, 340, ... 370.
void slideFromStack(Game& g);
// A retrace step: wait for the retrace, put the picture at (x, y) with Xor,
// wait for the next retrace, put it again (erasing it).
void retraceStep(Game& g, int x, int y, const Picture& picture);
// The five turn-over frames at (x, y), each drawn and erased again in a
// retrace step, where a card back was just taken off.
void playTurnFrames(Game& g, int x, int y);
// slideFromStack, the five turn-over frames at the turn-up place (retrace
// steps), then the face shown there for 0.25 s. Leaves the place empty.
void turnUpCard(Game& g, int faceImage);
// 14 retrace steps from the turn-up place towards (tx, ty), each step
// ⌊(370 - tx) / 14⌋ left and ⌊(ty - 215) / 14⌋ down. The caller puts the
// picture at its target.
void dealFlight(Game& g, int image, int tx, int ty);
// Erases the card at (sx, sy), flies it in 10 retrace steps (steps rounded
// half to even) and puts it on the pile at (280, 215); empties the colour box.
void pileFlight(Game& g, int image, int sx, int sy);

// The human's play, before its pileFlight: pointer hidden, magnifier box
// emptied, the melody of a card laid,
// and the hand row redrawn with card p lifted to y = 320.
void liftHumanCardForPlay(Game& g, int p);
// The computer's play, before its pileFlight: pointer hidden, the hand row
// redrawn with card p lowered to y = 80; at Anfänger its face stays 0.5 s;
// at Profi after 0.4 s its back turns over with the five frames to show the
// face, then 0.2 s.
void lowerCompCardForPlay(Game& g, int p);

// Turns the computer's cards face up from left to right, each with the five
// turn-over frames, a 0.05 s wait and a tone of 880 Hz. Nothing to do at
// Anfänger, where they lie face up already.
void revealCompHand(Game& g, RevealPacing pacing);

// n times: tone f1 (4 ticks), the ZOK button vanishes (Xor), wait; tone f2,
// the button is back, wait.
void blinkZokButton(Game& g, double f1Hz, double f2Hz, int count, double waitSeconds);
// The three occasions, with what goes around the blinking:
// the human's call in time (pointer hidden, blink, pointer to (320, 360), shown);
void blinkZokAccepted(Game& g);
// the ZOK penalty (siren, pointer hidden, four blinks; the pointer stays hidden
// for the penalty draw that follows);
void sirenAndBlinkZokPenalty(Game& g);
// the computer's own call (pointer hidden, two blinks, pointer shown).
void blinkZokComputerCall(Game& g);
// The ZOK button pressed with more than two cards: the refusal message
// blinks four times in row 29 with rising tones.
void showZokTooEarly(Game& g);

// The enlarged view of hand card k: its top-left 38 x 18 pixels, each as a
// 2 x 2 box in the magnifier box. Hides the pointer meanwhile.
void magnifier(Game& g, int card);
// Fills the magnifier box (260, 285)-(336, 320) with colour 0.
void clearMagnifier(Game& g);

// The idle effect: the logo at (280, 140) is cut into 11 x 11 pieces that
// burst over the screen for 10 s and gather again for 9 s, cycle after cycle,
// until a key (read, so consumed) or a sideways pointer move stops it; then
// the pieces are erased. Ends with the pointer shown.
void logoShatter(Game& g);

}  // namespace zok
