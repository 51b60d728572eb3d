#include "flow/human_turn.hpp"

#include "game/table_places.hpp"
#include "table/animations.hpp"
#include "table/color_dialog.hpp"

namespace zok {
namespace {

constexpr int kLeftButton = 1;
constexpr double kIdleSeconds = 30;
constexpr std::string_view kEscapeKey = "\x1b";

void noteActivity(Game& g) {
  g.s.idleSince = g.p.clock.clockSeconds();
}

bool inHandRowHeight(int y) {
  return y >= kHumanRowY && y <= kHumanRowBottom;
}

bool overHandRow(const GameState& s, int x, int y) {
  return inHandRowHeight(y) && x >= s.humanHandX &&
         x <= s.humanHandX + s.humanHandPitch * s.humanCount;
}

// Polls anew; a left click counts only inside the region.
bool leftClickIn(Game& g, const TableRegion& region) {
  MouseService& mouse = g.p.mouse;
  mouse.mousePoll();
  return mouse.mouseButtons == kLeftButton && region.holds(mouse.mouseX, mouse.mouseY);
}

// B: the magnifier follows the pointer over the hand.
void followPointer(Game& g, HumanTurnPresenter& show) {
  GameState& s = g.s;
  MouseService& mouse = g.p.mouse;
  mouse.mousePoll();
  if (!overHandRow(s, mouse.mouseX, mouse.mouseY) && s.magnifierCleared == 0) {
    show.magnifierCleared(g);
    s.magnifierCleared = 1;
    s.lastHovered = 0;
    noteActivity(g);
  }
  mouse.mousePoll();
  if (!inHandRowHeight(mouse.mouseY)) return;
  s.hoveredCard = static_cast<std::int16_t>(humanCardAt(s, mouse.mouseX));
  if (s.hoveredCard == 0 || s.hoveredCard == s.lastHovered) return;
  show.cardMagnified(g, s.hoveredCard);
  noteActivity(g);
  s.lastHovered = s.hoveredCard;
  s.magnifierCleared = 0;
}

// C: the card under a left click, its colour asked for if it is wild. True
// when the card was refused.
bool clickedCardRefused(Game& g, HumanTurnPresenter& show) {
  MouseService& mouse = g.p.mouse;
  mouse.mousePoll();
  if (mouse.mouseButtons != kLeftButton) return false;
  noteActivity(g);
  if (!inHandRowHeight(mouse.mouseY)) return false;
  const int i = humanCardAt(g.s, mouse.mouseX);
  if (i == 0) return false;
  const LaidCard laid = humanLaysCard(g, show, i);
  if (laid == LaidCard::AwaitsColor) humanChoosesColor(g, show, askColorOnTable(g));
  return laid == LaidCard::Refused;
}

// D: the buttons and the stack, each polled anew.
void buttons(Game& g, HumanTurnPresenter& show) {
  if (g.s.humanTurnOver == 1) return;
  if (leftClickIn(g, kZokButtonRegion)) {
    noteActivity(g);
    humanCallsZok(g, show);
  }
  if (leftClickIn(g, kWeiterButtonRegion)) {
    noteActivity(g);
    if (humanPressesWeiter(g, show) == AfterWeiter::EndOfPass) return;
  }
  if (leftClickIn(g, kDrawStackRegion)) {
    noteActivity(g);
    humanDrawsFromStack(g, show);
  }
}

// E: the model's checks, then Escape, the idle effect and the round end.
PassEnd endOfPass(Game& g, HumanTurnPresenter& show) {
  GameState& s = g.s;
  if (const PassEnd exit = finishPass(g, show); exit != PassEnd::Dispatch) return exit;
  if (g.p.keyboard.readKey() == kEscapeKey) return PassEnd::Escape;
  // Departure: the time is counted across midnight as the clock's waits
  // count it; a plain difference would be negative after midnight.
  if (Clock::elapsed(s.idleSince, g.p.clock.clockSeconds()) > kIdleSeconds) {
    logoShatter(g);
    noteActivity(g);
  }
  if (s.humanCount == 0 || s.compCount == 0) return PassEnd::RoundEnd;
  return PassEnd::Dispatch;
}

}  // namespace

PassEnd humanTurnPass(Game& g, HumanTurnPresenter& show) {
  if (!startPass(g, show)) {
    // A refused card sends the pass back to the pointer.
    do {
      followPointer(g, show);
    } while (clickedCardRefused(g, show));
    buttons(g, show);
  }
  return endOfPass(g, show);
}

}  // namespace zok
