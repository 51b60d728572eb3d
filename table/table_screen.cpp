/*
 * Draws the game table and animates the deal on it. dealRoundOnTable hands a TablePresenter to
 * dealRound, which calls it back as the deal goes on; the presenter reads the cards from the game
 * state and draws with the helpers above it. Moving pictures are put with Xor, so a second put at
 * the same place removes them and brings the background back. The arrow is drawn and erased by
 * command strings, which are built once and replayed.
 */
#include "table/table_screen.hpp"

#include <array>
#include <string>

#include "ai/color_choice.hpp"
#include "game/deck.hpp"
#include "game/rules.hpp"
#include "platform/cp437.hpp"
#include "table/animations.hpp"
#include "table/color_dialog.hpp"
#include "table/computer_table.hpp"
#include "table/hand_layout.hpp"
#include "table/presentation.hpp"
#include "table/stack_table.hpp"

namespace zok {
namespace {

// The slots are laid out for a full hand of seven from the first card on, so a dealt card need not
// move when the next one arrives.
constexpr int kDealtHandSize = 7;
constexpr double kClockStepSeconds = 0.01;
// Relative moves from the pivot, which the ta command turns as a whole. With x to the right and y
// down, the blind bg20 goes to (-20, 20), the outline starts there and closes there again, and the
// blind be5 ends at (-15, 15). That point lies inside the outline, where the fill that follows
// must start.
constexpr std::string_view kArrowShape = "bg20u25l20e40f40l20d25l40be5";

// For 90 degrees arrowDrawString gets "bm100,230c15ta90", the shape and "p4,15": go to the pivot,
// outline in colour 15, then fill with 4 up to the border of 15. The erase string redraws the same
// outline in 0 and fills with 0 up to it.
std::string arrowString(std::string_view colour, int degrees, std::string_view fill) {
  std::string s = "bm100,230c";
  s += colour;
  s += "ta";
  s += std::to_string(degrees);
  s += kArrowShape;
  s += fill;
  return s;
}

// The draw and erase strings of every angle a turn passes (0-360), built
// once: each hand-over turns the arrow through a dozen angles and more, and
// building the strings anew at every step cost about as much as replaying
// them.
struct ArrowStrings {
  // The arrays have 361 places because 360 itself is used: the turn to the computer comes to rest
  // there.
  static constexpr int kLastDegrees = 360;
  std::array<std::string, kLastDegrees + 1> draw, erase;
};

ArrowStrings buildArrowStrings() {
  ArrowStrings strings;
  for (int degrees = 0; degrees <= ArrowStrings::kLastDegrees; ++degrees) {
    strings.draw[degrees] = arrowDrawString(degrees);
    strings.erase[degrees] = arrowEraseString(degrees);
  }
  return strings;
}

// Draws (or erases) the arrow at the angle.
void runArrow(Game& g, int degrees, bool drawing) {
  // Built at the first call and kept for the rest of the program.
  static const ArrowStrings kept = buildArrowStrings();
  // An angle outside the table must not index the arrays, so its string is built on the spot.
  if (degrees < 0 || degrees > ArrowStrings::kLastDegrees) {
    g.p.draw.run(drawing ? arrowDrawString(degrees) : arrowEraseString(degrees));
    return;
  }
  const auto at = static_cast<std::size_t>(degrees);
  g.p.draw.run(drawing ? kept.draw[at] : kept.erase[at]);
}

// Each pacing leaves the arrow erased, so the caller has to draw it once more where it shall rest.
void drawArrowStep(Game& g, int degrees, ArrowPacing pacing) {
  Clock& clock = g.p.clock;
  switch (pacing) {
    case ArrowPacing::Deal:
      runArrow(g, degrees, true);
      tone(g, 880, 0.05);
      clock.waitSeconds(kClockStepSeconds);
      runArrow(g, degrees, false);
      break;
    case ArrowPacing::HumanHandOver:
      runArrow(g, degrees, true);
      clock.waitRetrace();
      tone(g, 880, 0.05);
      runArrow(g, degrees, false);
      clock.waitRetrace();
      break;
    case ArrowPacing::CompHandOver:
      clock.waitRetrace();
      runArrow(g, degrees, true);
      tone(g, 880, 0.05);
      clock.waitRetrace();
      runArrow(g, degrees, false);
      break;
  }
}

void printStatusPosition(Game& g) {
  Screen& screen = g.p.screen;
  screen.locate(29, 2);
  screen.printText(tr(g.p, "Es steht"));
  screen.printUsing("####", g.s.humanPoints);
  screen.printText(" :");
  screen.printUsing("####", g.s.compPoints);
}

void printStatusGames(Game& g) {
  Screen& screen = g.p.screen;
  screen.setTextColor(15);
  screen.locate(11, 63);
  screen.printText(tr(g.p, "Gewonnen: "));
  screen.printUsing("##", g.s.humanGamesWon);
  screen.printText(" :");
  screen.printUsing("##", g.s.compGamesWon);
}

void printStatusLevel(Game& g) {
  Screen& screen = g.p.screen;
  screen.setTextColor(14);
  screen.locate(29, 60);
  const std::string_view level =
      tr(g.p, g.s.openCards ? std::string_view("LEVEL : Anfänger"_cp) : "LEVEL : Profi"_cp);
  screen.printText(level);
  screen.setTextColor(15);
}

// Slides the first pile card from the turn-up place onto the pile.
void slideToPile(Game& g, int image) {
  // The two Xor puts at each x cancel out, leaving the table under the path as it was. The last
  // put has no partner, so the card stays. It stands at kPileX even when the steps of 10 do not
  // land there exactly.
  const auto picture = cardPicture(g, image);
  for (int x = kTurnUpX; x >= kPileX; x -= 10) {
    put(g, x, kCenterRowY, picture, PutAction::Xor);
    g.p.clock.waitSeconds(kClockStepSeconds);
    put(g, x, kCenterRowY, picture, PutAction::Xor);
  }
  put(g, kPileX, kCenterRowY, picture, PutAction::Xor);
}

// k counts from 1 and is both the place in the hand and the slot on the table, so the hand must
// still be in deal order here. Pset overwrites what the slot showed before.
void dealHumanCard(Game& g, DealVariant variant, int k) {
  const int image = g.s.humanHand[k].image;
  const int x = dealSlotX(k);
  turnUpCard(g, image);
  dealFlight(g, image, x, kHumanRowY);
  put(g, x, kHumanRowY, cardPicture(g, image), PutAction::Pset);
  tone(g, 1400, variant == DealVariant::HumanBegins ? 1 : 3);
}

// The card flies face down; the picture put into the slot afterwards is the one compCardImage
// picks for it.
void dealCompCard(Game& g, int k) {
  const int x = dealSlotX(k);
  slideFromStack(g);
  dealFlight(g, Pictures::kCardBackImage, x, kCompRowY);
  put(g, x, kCompRowY, cardPicture(g, compCardImage(g, g.s.compHand[k])), PutAction::Pset);
  tone(g, 1000, 1);
}

}  // namespace

std::string arrowDrawString(int degrees) {
  return arrowString("15", degrees, "p4,15");
}

std::string arrowEraseString(int degrees) {
  return arrowString("0", degrees, "p0,0");
}

// Slot 1 lies at the layout's start, slot 7 six pitches further right.
int dealSlotX(int k) {
  const HandLayout layout = handLayout(kDealtHandSize);
  return layout.start + (k - 1) * layout.pitch;
}

// Needs the cleared screen: Xor over anything left there would mix the two pictures.
void drawTable(Game& g, DealVariant variant) {
  const PutAction action = variant == DealVariant::HumanBegins ? PutAction::Pset : PutAction::Xor;
  put(g, kStackPictureX, kCenterRowY, cardPicture(g, Pictures::kCardBackImage), action);
  put(g, kColorBoxX, kColorBoxY, g.pics.colorBox, action);
  put(g, kWeiterButtonX, kWeiterButtonY, g.pics.weiterButton, action);
  put(g, kZokButtonX, kZokButtonY, g.pics.zokButton, action);
  put(g, kBadgeX, kBadgeY, g.pics.badge, PutAction::Xor);
  drawStatusPanel(g, StatusItems::All);
}

void drawStatusPanel(Game& g, StatusItems items) {
  printStatusPosition(g);
  printStatusGames(g);
  if (items == StatusItems::All) printStatusLevel(g);
}

void drawRing(Game& g) {
  constexpr int kColours[] = {1, 10, 14, 12};
  // Four radii share a colour: 50-53 give index 0, 54-57 index 1, 58-61 index 2 and 62-65 index 3,
  // so blue is innermost and light red outermost.
  for (int r = 50; r <= 65; ++r) {
    g.p.screen.drawCircle(kRingX, kRingY, r, kColours[(r - 50) / 4]);
  }
}

// From 0 to 180 by 8 the loop shows 23 angles, the last being 176, and the resting arrow then
// closes the gap to 180. A step of zero or less skips the loop, which would not end with a step of
// zero, and just draws the arrow at rest.
void rotateArrow(Game& g, int fromDegrees, int toDegrees, int stepDegrees, ArrowPacing pacing) {
  if (stepDegrees > 0) {
    for (int a = fromDegrees; a <= toDegrees; a += stepDegrees) drawArrowStep(g, a, pacing);
  }
  // The resting arrow is the drawn one.
  runArrow(g, toDegrees, true);
}

void TablePresenter::tableLaid(Game& g, DealVariant variant) {
  hidePointer(g);
  drawTable(g, variant);
  layoutCompHand(g);
  layoutHumanHand(g);
}

void TablePresenter::cardDealt(Game& g, DealVariant variant, Player player, int k) {
  if (player == Player::Human) {
    dealHumanCard(g, variant, k);
  } else {
    dealCompCard(g, k);
  }
}

void TablePresenter::firstPileCardTurnedUp(Game& g) {
  turnUpCard(g, g.s.pile[1].image);
  slideToPile(g, g.s.pile[1].image);
}

void TablePresenter::provisionalColorShown(Game& g) {
  paintIndicator(g, g.s.requestedScreenColor);
}

// Both rows are blacked out before the hands are put back, because Xor over the cards still lying
// there from the deal would garble them. The layouts come first so that the rows are drawn from
// the new ones.
void TablePresenter::handsArranged(Game& g) {
  layoutHumanHand(g);
  layoutCompHand(g);
  g.p.screen.fillBox(kRowLeft, kCompRowY, kRowRight, kCompRowBottom, 0);
  g.p.screen.fillBox(kRowLeft, kHumanRowY, kRowRight, kHumanRowBottom, 0);
  putHandRow(g, Player::Computer, g.s.compCount, kCompRowY, PutAction::Xor);
  putHandRow(g, Player::Human, g.s.humanCount, kHumanRowY, PutAction::Xor);
  drawRing(g);
}

// The arrow runs on in the same sense for either player: the half turn to the human ends at 180,
// where the one to the computer starts.
void TablePresenter::arrowTurned(Game& g) {
  if (g.s.turnOwner == TurnOwner::Human) {
    rotateArrow(g, 0, 180, 8, ArrowPacing::Deal);
  } else {
    rotateArrow(g, 180, 360, 8, ArrowPacing::Deal);
  }
}

void TablePresenter::penaltyMelody(Game& g) {
  melody(g, kPlusTwoMelody);
}

void TablePresenter::dealFinished(Game& g) {
  showStackCount(g);
}

// The human's answer from the dialog still has to be entered into the state by applyColorChoice;
// for the computer, chooseColorPointerShown gets a presenter of its own.
void chooseFirstCardColorOnTable(Game& g, Player chooser) {
  if (chooser == Player::Human) {
    applyColorChoice(g.s, askColorOnTable(g));
    return;
  }
  TableComputerPresenter table;
  chooseColorPointerShown(g, table);
}

void dealRoundOnTable(Game& g, DealVariant variant) {
  TablePresenter presenter;
  dealRound(g, variant, presenter, chooseFirstCardColorOnTable);
}

}  // namespace zok
