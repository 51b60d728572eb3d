/*
 * Turns the events of the computer's turn into pictures, tones and pointer moves on the table.
 * computerTurnOnTable hands a presenter to computerTurn, which reports back through these
 * overrides. They decide nothing about the game and read hand, layout and colour from g.s, so the
 * state must already fit the event being shown.
 */
#include "table/computer_table.hpp"

#include <string>

#include "ai/comp_draw.hpp"
#include "table/animations.hpp"
#include "table/hand_layout.hpp"
#include "table/presentation.hpp"
#include "table/table_screen.hpp"

namespace zok {
namespace {

constexpr int kTauntColour = 10, kTextColour = 15;
constexpr int kTauntBlinks = 5;
constexpr double kColorBlinkSeconds = 0.3;
constexpr double kDrawnFaceSeconds = 0.3;

void blinkIndicator(Game& g) {
  for (int blink = 0; blink < 3; ++blink) {
    paintIndicator(g, g.s.requestedScreenColor);
    tone(g, 900, 1);
    g.p.clock.waitSeconds(kColorBlinkSeconds);
    paintIndicator(g, 0);
    tone(g, 1600, 1);
    g.p.clock.waitSeconds(kColorBlinkSeconds);
  }
  // The loop ends with the box empty, so the requested colour is painted once more to stay
  // visible.
  paintIndicator(g, g.s.requestedScreenColor);
}

}  // namespace

void TableComputerPresenter::moveStarted(Game& g) {
  g.p.mouse.mouseSetPos(kPointerHome.x, kPointerHome.y);
}

void TableComputerPresenter::taunted(Game& g, std::string_view german, int column) {
  Screen& screen = g.p.screen;
  const std::string_view message = tr(g.p, german);
  // The length is taken from the translated text, not the German one, so the blanks cover whatever
  // was printed.
  const std::string eraser(message.size(), ' ');
  screen.setTextColor(kTauntColour);
  for (int k = 1; k <= kTauntBlinks; ++k) {
    screen.locate(kMessageRow, column);
    screen.printText(message);
    tone(g, 500.0 * k, 1);
    g.p.clock.waitSeconds(0.3);
    tone(g, 300, 1);
    screen.locate(kMessageRow, column);
    screen.printText(eraser);
    g.p.clock.waitSeconds(0.1);
  }
  screen.setTextColor(kTextColour);
}

void TableComputerPresenter::playTune(Game& g) {
  melody(g, "mbt120l64mso2e.a.>d.g>c.f.b.");
}

void TableComputerPresenter::cardLowered(Game& g, int p) {
  lowerCompCardForPlay(g, p);
}

void TableComputerPresenter::zokCalled(Game& g) {
  blinkZokComputerCall(g);
}

void TableComputerPresenter::cardFlownToPile(Game& g, int p) {
  // Image and x are looked up by position, so card p must still be in the hand and the layout
  // unchanged since it was lowered; otherwise the flight would start with the wrong card or place.
  pileFlight(g, g.s.compHand[p].image, compCardX(g.s, p), kCompLoweredY);
}

void TableComputerPresenter::penaltyTune(Game& g, std::int16_t value) {
  if (value == CardValue::PlusTwo) {
    // Any value other than PlusTwo gets the second tune.
    melody(g, kPlusTwoMelody);
  } else {
    melody(g, "mbT120L16O4C#.P16T255L64mlC#DD#EFF#GG#AA#BO5CC#DD#EF");
  }
}

void TableComputerPresenter::handRedrawn(Game& g) {
  // This lays the hand out anew from compCount, so the row closes up or spreads to fit the present
  // number of cards.
  redrawCompHandAtRest(g);
}

void TableComputerPresenter::pointerShown(Game& g) {
  showPointer(g);
}

void TableComputerPresenter::pointerHidden(Game& g) {
  hidePointer(g);
}

void TableComputerPresenter::passToned(Game& g) {
  // The steps of 12 do not meet 50 exactly: 33 tones sound, the last at 56 Hz.
  for (int f = 440; f >= 50; f -= 12) tone(g, f, 0.15);
}

void TableComputerPresenter::arrowTurned(Game& g) {
  const PointerHidden hidden(g);
  rotateArrow(g, 0, 180, 20, ArrowPacing::CompHandOver);
}

void TableComputerPresenter::colorBlinked(Game& g) {
  // The guard covers the whole blinking, so the pointer is not shown and hidden between the
  // paints.
  const PointerHidden hidden(g);
  blinkIndicator(g);
}

void TableComputerPresenter::replayTacticBeeped(Game& g) {
  g.p.sound.beep();
}

void TableComputerPresenter::chainCompleted(Game& g) {
  for (int sweep = 0; sweep < 4; ++sweep) {
    // One sweep is 19 tones, 400 to 4000 Hz, so the four make 76.
    for (int f = 400; f <= 4000; f += 200) tone(g, f, 0.2);
  }
}

void TableComputerPresenter::stackTwitched(Game& g) {
  slideFromStack(g);
}

void TableComputerPresenter::drawnCardFlown(Game& g) {
  GameState& s = g.s;
  // compCount must already include the drawn card. With 8 cards the row starts at x = 140 with
  // pitch 40, so the new card belongs at 420.
  layoutCompHand(g);
  g.p.screen.fillBox(kRowLeft, kCompRowY, kRowRight, kCompRowBottom, 0);
  // The last place stays empty, as the new card has yet to fly there.
  putHandRow(g, Player::Computer, s.compCount - 1, kCompRowY, PutAction::Pset);
  const int xs = compCardX(s, s.compCount);
  // The flight shows the back even when cards are open; the face appears only on landing. Towards
  // x = 420 the last step stands at 426, and the Pset below puts the card in its exact place.
  dealFlight(g, Pictures::kCardBackImage, xs, kCompRowY);
  if (s.openCards) {
    put(g, xs, kCompRowY, cardPicture(g, s.compHand[s.compCount].image), PutAction::Pset);
    g.p.clock.waitSeconds(kDrawnFaceSeconds);
  } else {
    put(g, xs, kCompRowY, cardPicture(g, Pictures::kCardBackImage), PutAction::Pset);
  }
}

ComputerTurnOutcome computerTurnOnTable(Game& g) {
  TableComputerPresenter table;
  return computerTurn(g, {table, ReseededRounds::instance()});
}

}  // namespace zok
