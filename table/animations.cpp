/*
 * Plays the table's movements directly on the screen, with waits that hold up the caller until
 * each one is over. Moving pictures are put twice with Xor, which brings back what lay beneath, so
 * nothing else may draw there between the two puts. Card positions come from the hand layout kept
 * in g.s, which must match what is on the screen. When a card is laid, it is lifted or lowered out
 * of its row first, and pileFlight then picks it up from that place.
 */
#include "table/animations.hpp"

#include "platform/cp437.hpp"
#include "table/arithmetic.hpp"
#include "table/hand_layout.hpp"
#include "table/presentation.hpp"

namespace zok {
namespace {

constexpr double kClockStepSeconds = 0.01;
constexpr int kTurnFrames = 5;
constexpr int kDealFlightSteps = 14;
constexpr int kPileFlightSteps = 10;

// Clock step: draw, a clock wait, erase.
void clockStep(Game& g, int x, int y, const Picture& picture, double seconds) {
  put(g, x, y, picture, PutAction::Xor);
  g.p.clock.waitSeconds(seconds);
  // The second Xor undoes the first: colour 12 over a background of 5 shows as 9, and 9 Xor 12 is
  // 5 again.
  put(g, x, y, picture, PutAction::Xor);
}

Picture cardBack(const Game& g) {
  return cardPicture(g, Pictures::kCardBackImage);
}

}  // namespace

void retraceStep(Game& g, int x, int y, const Picture& picture) {
  g.p.clock.waitRetrace();
  put(g, x, y, picture, PutAction::Xor);
  // Without this second wait the picture would be erased as soon as it was drawn.
  g.p.clock.waitRetrace();
  put(g, x, y, picture, PutAction::Xor);
}

void slideFromStack(Game& g) {
  for (int x = kStackPictureX; x <= kTurnUpX; x += 10) {
    clockStep(g, x, kCenterRowY, cardBack(g), kClockStepSeconds);
  }
}

void playTurnFrames(Game& g, int x, int y) {
  for (int frame = 1; frame <= kTurnFrames; ++frame) retraceStep(g, x, y, turnFrame(g, frame));
}

void turnUpCard(Game& g, int faceImage) {
  slideFromStack(g);
  // The slide has erased its last card back at this place, so the frames appear unmixed with it.
  playTurnFrames(g, kTurnUpX, kCenterRowY);
  clockStep(g, kTurnUpX, kCenterRowY, cardPicture(g, faceImage), 0.25);
}

void dealFlight(Game& g, int image, int tx, int ty) {
  // Rounding down makes flights to the right overshoot: for tx = 590, -220 / 14 gives -16, and
  // step 14 stands at x = 594. The vertical factor is i - 1, so for ty = 20 the steps of -14 end
  // at y = 33.
  const int dx = floorDiv(kTurnUpX - tx, kDealFlightSteps);
  const int dy = floorDiv(ty - kCenterRowY, kDealFlightSteps);
  for (int i = 1; i <= kDealFlightSteps; ++i) {
    retraceStep(g, kTurnUpX - i * dx, kCenterRowY + (i - 1) * dy, cardPicture(g, image));
  }
}

void pileFlight(Game& g, int image, int sx, int sy) {
  // The steps end near the pile, not on it: from (305, 80), -25 / 10 rounds to -2 and -135 / 10 to
  // -14, so the tenth step stands at (287, 206). The final Pset closes the gap.
  const int dx = roundHalfEvenDiv(kPileX - sx, kPileFlightSteps);
  const int dy = roundHalfEvenDiv(sy - kCenterRowY, kPileFlightSteps);
  const auto picture = cardPicture(g, image);
  // This erases the card only if the same picture lies uncovered at exactly (sx, sy); otherwise a
  // mixture of both would stay behind.
  put(g, sx, sy, picture, PutAction::Xor);
  for (int i = 1; i <= kPileFlightSteps; ++i) {
    retraceStep(g, sx + (i - 1) * dx, sy - (i - 1) * dy, picture);
  }
  put(g, kPileX, kCenterRowY, picture, PutAction::Pset);
  paintIndicator(g, 0);
}

void liftHumanCardForPlay(Game& g, int p) {
  hidePointer(g);
  clearMagnifier(g);
  melody(g, "MBt255l64o4bagfedc");
  drawHumanHandLifted(g, p);
}

void lowerCompCardForPlay(Game& g, int p) {
  hidePointer(g);
  drawCompHandLowered(g, p);
  // An open card shows its face already, so a pause replaces the turn-over.
  if (g.s.openCards) {
    g.p.clock.waitSeconds(0.5);
    return;
  }
  g.p.clock.waitSeconds(0.4);
  const int x = compCardX(g.s, p);
  for (int frame = 1; frame <= kTurnFrames; ++frame) {
    const auto picture = turnFrame(g, frame);
    g.p.clock.waitRetrace();
    // Pset replaces the card back without erasing it first; the Xor of the same frame then leaves
    // colour 0, ready for the next picture.
    put(g, x, kCompLoweredY, picture, PutAction::Pset);
    g.p.clock.waitRetrace();
    put(g, x, kCompLoweredY, picture, PutAction::Xor);
  }
  put(g, x, kCompLoweredY, cardPicture(g, g.s.compHand[p].image), PutAction::Pset);
  g.p.clock.waitSeconds(0.2);
}

void revealCompHand(Game& g, RevealPacing pacing) {
  if (g.s.openCards) return;
  layoutCompHand(g);
  // Going left to right lets each face cover the edge of the one before it, the same overlap that
  // putHandRow draws.
  for (int p = 1; p <= g.s.compCount; ++p) {
    const int x = compCardX(g.s, p);
    put(g, x, kCompRowY, cardBack(g), PutAction::Xor);
    for (int frame = 1; frame <= kTurnFrames; ++frame) {
      const auto picture = turnFrame(g, frame);
      if (pacing == RevealPacing::Retrace) g.p.clock.waitRetrace();
      put(g, x, kCompRowY, picture, PutAction::Pset);
      if (pacing == RevealPacing::Retrace) g.p.clock.waitRetrace();
      if (pacing == RevealPacing::Clock) g.p.clock.waitSeconds(0.05);
      put(g, x, kCompRowY, picture, PutAction::Xor);
    }
    put(g, x, kCompRowY, cardPicture(g, g.s.compHand[p].image), PutAction::Pset);
    g.p.clock.waitSeconds(0.05);
    tone(g, 880, 2);
  }
}

void blinkZokButton(Game& g, double f1Hz, double f2Hz, int count, double waitSeconds) {
  for (int n = 0; n < count; ++n) {
    tone(g, f1Hz, 4);
    // The button must be on the screen when the loop starts: this put removes it and the second
    // one restores it, so every round ends as it began.
    put(g, kZokButtonX, kZokButtonY, g.pics.zokButton, PutAction::Xor);
    g.p.clock.waitSeconds(waitSeconds);
    tone(g, f2Hz, 4);
    put(g, kZokButtonX, kZokButtonY, g.pics.zokButton, PutAction::Xor);
    g.p.clock.waitSeconds(waitSeconds);
  }
}

void blinkZokAccepted(Game& g) {
  const PointerHidden hidden(g);
  blinkZokButton(g, 950, 350, 1, 0.3);
  // The pointer is moved while the guard still hides it, so it reappears at the new place.
  g.p.mouse.mouseSetPos(320, 360);
}

void sirenAndBlinkZokPenalty(Game& g) {
  // Each sweep has 15 tones that last longer as they rise, from 0.44 at 440 Hz to 1.0 at 1000 Hz.
  for (int f = 440; f <= 1000; f += 40) tone(g, f, f / 1000.0);
  for (int f = 1000; f >= 440; f -= 40) tone(g, f, f / 1000.0);
  hidePointer(g);
  blinkZokButton(g, 440, 1250, 4, 0.2);
}

void blinkZokComputerCall(Game& g) {
  const PointerHidden hidden(g);
  blinkZokButton(g, 300, 850, 2, 0.2);
}

void showZokTooEarly(Game& g) {
  Screen& screen = g.p.screen;
  screen.setTextColor(10);
  for (int k = 1; k <= 4; ++k) {
    screen.locate(29, 25);
    screen.printText(tr(g.p, "Erst bei der vorletzten Karte !"));
    g.p.clock.waitSeconds(0.2);
    tone(g, 440.0 * k, 2);
    screen.locate(29, 25);
    screen.printText("                               ");
    g.p.clock.waitSeconds(0.2);
  }
  screen.setTextColor(15);
}

void clearMagnifier(Game& g) {
  g.p.screen.fillBox(kMagnifierX1, kMagnifierY1, kMagnifierX2, kMagnifierY2, 0);
}

void magnifier(Game& g, int card) {
  const PointerHidden hidden(g);
  Screen& screen = g.p.screen;
  const int x0 = humanCardX(g.s, card);
  // The source is a place on the screen, not a picture, so the card must lie at rest in its row
  // and the pointer must be out of the way.
  screen.putDoubled(x0, kHumanRowY, 38, 18, kMagnifierX1, kMagnifierY1);
}

}  // namespace zok
