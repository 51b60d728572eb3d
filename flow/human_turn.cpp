#include "flow/human_turn.hpp"

#include <algorithm>
#include <string>

#include "game/rules.hpp"
#include "game/table_places.hpp"
#include "table/animations.hpp"
#include "table/color_dialog.hpp"
#include "table/spoken_table.hpp"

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

// The magnifier follows the pointer over the hand.
void followPointer(Game& g, HumanTurnPresenter& show) {
  GameState& s = g.s;
  MouseService& mouse = g.p.mouse;
  mouse.mousePoll();
  if (!overHandRow(s, mouse.mouseX, mouse.mouseY) && !s.magnifierCleared) {
    show.magnifierCleared(g);
    s.magnifierCleared = true;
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
  s.magnifierCleared = false;
}

// Hand card i laid, the colour asked for on the table if it is wild.
LaidCard layCardAskingColor(Game& g, HumanTurnPresenter& show, int i) {
  const LaidCard laid = humanLaysCard(g, show, i);
  if (laid == LaidCard::AwaitsColor) humanChoosesColor(g, show, i, askColorOnTable(g));
  return laid;
}

// The card under a left click, its colour asked for if it is wild. True
// when the card was refused.
bool clickedCardRefused(Game& g, HumanTurnPresenter& show) {
  MouseService& mouse = g.p.mouse;
  mouse.mousePoll();
  if (mouse.mouseButtons != kLeftButton) {
    g.s.refusedCardHeld = false;
    return false;
  }
  noteActivity(g);
  // Departure: the button of a refused card counts again only once it has
  // been released. Read from the button state alone, a short click was
  // refused at every poll while the refusal melody played in the
  // background, queueing the melody a dozen times and more.
  if (g.s.refusedCardHeld) return false;
  if (!inHandRowHeight(mouse.mouseY)) return false;
  const int i = humanCardAt(g.s, mouse.mouseX);
  if (i == 0) return false;
  const LaidCard laid = layCardAskingColor(g, show, i);
  g.s.refusedCardHeld = laid == LaidCard::Refused;
  return laid == LaidCard::Refused;
}

// --- An addition: the table's keys ------------------------------------------
// The same moves a click makes. They are taken from the waiting keys without
// a poll, so that a pass without them keeps its pace; Escape and every other
// key stay waiting for E.

// Space lays a card only where the keyboard cursor is: the table always
// ignored it, and it is the key players (and the scripts of old) press for
// any prompt.
const std::string kEnter = "\r";
const std::string kSpace = " ";

// Where the keyboard cursor puts the pointer on card i: the middle of its
// visible strip, as a hover puts it there, so that the next pass's pointer
// step shows the card in the magnifier.
struct CursorPoint {
  int x, y;
  bool operator==(const CursorPoint&) const = default;
};

CursorPoint cursorPoint(const GameState& s, int i) {
  return {s.humanHandX + s.humanHandPitch * (i - 1) + (s.humanHandPitch + 1) / 2,
          (kHumanRowY + kHumanRowBottom) / 2};
}

void pointAtCard(Game& g, int i) {
  const CursorPoint at = cursorPoint(g.s, i);
  g.p.mouse.mouseSetPos(at.x, at.y);
}

// The card under the pointer, or 0.
int cardUnderPointer(Game& g) {
  const MouseService& mouse = g.p.mouse;
  return inHandRowHeight(mouse.mouseY) ? humanCardAt(g.s, mouse.mouseX) : 0;
}

// Left and Right from the card under the pointer (from outside the hand:
// the last card, the first), Home and End to the ends.
bool moveCursor(Game& g, const std::string& key) {
  const int count = g.s.humanCount, at = cardUnderPointer(g);
  int to = 0;
  if (key == scan::key(scan::kLeft)) {
    to = at == 0 ? count : std::max(1, at - 1);
  } else if (key == scan::key(scan::kRight)) {
    to = at == 0 ? 1 : std::min(count, at + 1);
  } else if (key == scan::key(scan::kHome)) {
    to = 1;
  } else if (key == scan::key(scan::kEnd)) {
    to = count;
  } else {
    return false;
  }
  if (count > 0) pointAtCard(g, to);
  return true;
}

// Whether the pointer stands where the keyboard cursor put it on a card.
bool onKeyboardCursor(Game& g) {
  const int i = cardUnderPointer(g);
  const MouseService& mouse = g.p.mouse;
  return i != 0 && cursorPoint(g.s, i) == CursorPoint{mouse.mouseX, mouse.mouseY};
}

// Enter (or Space on the keyboard cursor): the card under the pointer, as a
// left click on it.
void layCardUnderPointer(Game& g, HumanTurnPresenter& show) {
  const int i = cardUnderPointer(g);
  if (i == 0) return;
  if (layCardAskingColor(g, show, i) == LaidCard::Illegal) announceCardRefused(g, i);
}

// S the stack, W Weiter, Z the ZOK button; H says the hand and the pile again.
void pressButtonKey(Game& g, HumanTurnPresenter& show, char key) {
  if (key == 'h') {
    announceHumanTurn(g);
    return;
  }
  if (key == 's') humanDrawsFromStack(g, show);
  if (key == 'w') humanPressesWeiter(g, show);
  if (key == 'z') humanCallsZok(g, show);
}

// Left, Right, Home, End (code 0 and the scan code), Enter, the letters.
constexpr std::string_view kTableKeys[] = {
    {"\0\x4b", 2}, {"\0\x4d", 2}, {"\0\x47", 2}, {"\0\x4f", 2}, "\r", "s", "S",
    "w",           "W",           "z",           "Z",           "h",  "H"};

// The same with Space, while the keyboard cursor is on a card.
constexpr std::string_view kTableKeysOnCursor[] = {
    {"\0\x4b", 2}, {"\0\x4d", 2}, {"\0\x47", 2}, {"\0\x4f", 2}, "\r", " ", "s",
    "S",           "w",           "W",           "z",           "Z",  "h", "H"};

bool isTableKey(const std::string& key) {
  return std::find(std::begin(kTableKeys), std::end(kTableKeys), key) != std::end(kTableKeys);
}

// Only while the turn goes on: a card laid by a click this pass may have
// ended it, and the keys then wait for the human's next turn.
void tableKeys(Game& g, HumanTurnPresenter& show) {
  if (g.s.humanTurnOver) return;
  const std::string key = onKeyboardCursor(g) ? g.p.keyboard.takeKeyAmong(kTableKeysOnCursor)
                                              : g.p.keyboard.takeKeyAmong(kTableKeys);
  if (key.empty()) return;
  noteActivity(g);
  if (moveCursor(g, key)) return;
  if (key == kEnter || key == kSpace) {
    layCardUnderPointer(g, show);
    return;
  }
  pressButtonKey(g, show, static_cast<char>(key[0] | 0x20));
}

// The buttons and the stack, each polled anew.
void buttons(Game& g, HumanTurnPresenter& show) {
  if (g.s.humanTurnOver) return;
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

// The end of the pass: the model's checks, then Escape, the idle effect and the round end.
PassEnd endOfPass(Game& g, HumanTurnPresenter& show) {
  GameState& s = g.s;
  if (const PassEnd exit = finishPass(g, show); exit != PassEnd::Dispatch) return exit;
  const std::string key = g.p.keyboard.readKey();
  if (key == kEscapeKey) return PassEnd::Escape;
  // A table key that arrived after this pass's keys step waits for the next.
  if (isTableKey(key) || (key == kSpace && onKeyboardCursor(g))) g.p.keyboard.putBack(key);
  // Departure: the time is counted across midnight as the clock's waits
  // count it; a plain difference would be negative after midnight.
  if (Clock::elapsed(s.idleSince, g.p.clock.clockSeconds()) > kIdleSeconds) {
    logoShatter(g);
    noteActivity(g);
  }
  if (roundWinner(s)) return PassEnd::RoundEnd;
  return PassEnd::Dispatch;
}

}  // namespace

PassEnd humanTurnPass(Game& g, HumanTurnPresenter& show) {
  if (!startPass(g, show)) {
    // A refused card sends the pass back to the pointer.
    do {
      followPointer(g, show);
    } while (clickedCardRefused(g, show));
    tableKeys(g, show);
    buttons(g, show);
  }
  return endOfPass(g, show);
}

}  // namespace zok
