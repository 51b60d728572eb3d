#pragma once
// The human's turn on a prepared table: hands, pile and stack set directly,
// input scheduled as a person gives it, passes run until the turn leaves,
// and a follower that records the game's events.
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "flow/human_turn.hpp"
#include "game/events.hpp"
#include "game/rules.hpp"
#include "game/table_places.hpp"
#include "table/hand_layout.hpp"
#include "table/human_draw.hpp"
#include "tests/table/table_test_support.hpp"

namespace zok::test {

// The lines of a text, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline Card colorChange() {
  return card(CardValue::ColorChange, CardColor::BlackWild);
}
inline Card plusFour() {
  return card(CardValue::PlusFour, CardColor::BlackPlusFour);
}

// One event as a word list: "play human 7/3", "draw computer move 5/1", ...
struct RecordedEvent {
  double atSeconds;
  std::string text;
};

class EventRecorder : public GameEvents {
 public:
  void roundStarted(const Game& g, int round, DealVariant variant) override {
    add(g, "round-start " + std::to_string(round) +
               (variant == DealVariant::HumanBegins ? " H" : " C"));
  }
  void cardPlayed(const Game& g, Player p, const Card& c, std::string_view) override {
    add(g, "play " + who(p) + " " + cardText(c));
  }
  void cardDrawn(const Game& g, Player p, DrawReason reason, const Card& c) override {
    static const char* const kReasons[] = {"move", "penalty", "zok-penalty", "automatic"};
    add(g, "draw " + who(p) + " " + kReasons[static_cast<int>(reason)] + " " + cardText(c));
  }
  void zokCalled(const Game& g, Player p) override { add(g, "zok " + who(p)); }
  void colorChosen(const Game& g, Player p, int color) override {
    add(g, "color " + who(p) + " " + std::to_string(color));
  }
  void stackRefilled(const Game& g, int cards) override {
    add(g, "refill " + std::to_string(cards));
  }
  void roundEnded(const Game& g, Player winner, int points) override {
    add(g, "round-end " + who(winner) + " " + std::to_string(points));
  }
  void matchEnded(const Game& g, bool escaped) override {
    add(g, escaped ? "match-end escape" : "match-end");
  }

  std::vector<RecordedEvent> events;

  // The texts of the events, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> all;
    for (const RecordedEvent& e : events) all.push_back(e.text);
    return all;
  }

  static std::string cardText(const Card& c) {
    return std::to_string(c.value) + "/" + std::to_string(c.color);
  }

 private:
  static std::string who(Player p) { return p == Player::Human ? "human" : "computer"; }
  void add(const Game& g, std::string text) { events.push_back({g.p.host.now(), std::move(text)}); }
};

// The table of a turn in progress, drawn as the round would have left it.
class TurnTest : public ::testing::Test {
 public:
  explicit TurnTest(VirtualHostOptions options = TestRig::testHostOptions())
      : rig(std::move(options)) {
    rig.platform.mouse.mouseInit();
    fillPictures(g);
  }
  VirtualHost& host() { return rig.host; }
  const Framebuffer& picture() { return rig.platform.screen.framebuffer(); }

  // Both hands, the top card and the stack (its first cards as given, the
  // rest filled up so that the 108 cards are all there); the human moves.
  void setTable(std::initializer_list<Card> human, Card top,
                std::initializer_list<Card> stackTop = {},
                std::initializer_list<Card> computer = {card(5, CardColor::Green),
                                                        card(6, CardColor::Green)}) {
    GameState& s = game().s;
    // As after a hand-over: nothing of an earlier turn is pending.
    s.humanTurnOver = s.humanPlaysAgain = s.humanHasDrawn = s.humanMayAnswer = s.zokCalled = false;
    s.pendingDraw = 0;
    s.plusTwoOnHuman = s.plusFourOnHuman = s.plusTwoOnComp = s.plusFourOnComp = false;
    s.requestedColor = 0;
    s.lastHovered = 0;
    s.magnifierCleared = false;
    setHand(s, Player::Human, human);
    setHand(s, Player::Computer, computer);
    s.pile[1] = top;
    s.pileCount = 1;
    s.deckCount = 0;
    for (const Card& c : stackTop) s.deck[++s.deckCount] = c;
    while (s.deckCount + s.humanCount + s.compCount + s.pileCount < kDeckSize) {
      s.deck[++s.deckCount] = card(8, CardColor::Yellow);
    }
    s.turnOwner = TurnOwner::Human;
    layoutCompHand(game());
    redrawCompHandAtRest(game());
    layoutHumanHand(game());
    putHandRow(game(), Player::Human, s.humanCount, kHumanRowY, PutAction::Pset);
    game().s.idleSince = game().p.clock.clockSeconds();
    int show = 1;
    rig.platform.mouse.mouseShow(show);
  }

  Game& game() { return g; }
  GameState& state() { return g.s; }

  // A left click as a person gives it: the pointer moves there, the button
  // goes down for 0.1 s.
  void clickAt(double inSeconds, int x, int y, double holdSeconds = 0.1) {
    const double t = host().now() + inSeconds;
    host().schedule(t, [x, y](VirtualHost& h) {
      h.movePointer(x, y);
      h.setButtons(1);
    });
    host().schedule(t + holdSeconds, [](VirtualHost& h) { h.setButtons(0); });
  }
  void moveAt(double inSeconds, int x, int y) {
    host().schedule(host().now() + inSeconds, [x, y](VirtualHost& h) { h.movePointer(x, y); });
  }
  void keyAt(double inSeconds, const std::string& key) {
    host().schedule(host().now() + inSeconds, [key](VirtualHost& h) { h.pressKey(key); });
  }
  // The middle of the visible strip of hand card i.
  int cardX(int i) { return humanCardX(state(), i) + state().humanHandPitch / 2; }
  static constexpr int kCardY = 400;
  static constexpr int kWeiterX = 475, kWeiterY = 275;
  static constexpr int kStackX = 348, kStackY = 240;
  static constexpr int kZokX = 475, kZokY = 205;

  // Runs passes until one leaves the turn (anything but Dispatch) or the
  // host's clock has gone on for that long.
  PassEnd runPasses(double forSeconds) {
    const double end = host().now() + forSeconds;
    while (host().now() < end) {
      const PassEnd exit = humanTurnPass(game(), table);
      if (exit != PassEnd::Dispatch) return exit;
    }
    return PassEnd::Dispatch;
  }

  // Tones of that frequency that started after the given host time.
  std::vector<ToneRecord> tonesSince(double fromSeconds, double frequencyHz) {
    std::vector<ToneRecord> found;
    for (const ToneRecord& t : host().tones()) {
      if (t.startSeconds >= fromSeconds && t.frequencyHz == frequencyHz) found.push_back(t);
    }
    return found;
  }

  int stateTotal() {
    const GameState& s = state();
    return s.deckCount + s.compCount + s.humanCount + s.pileCount;
  }

  TestRig rig;
  EventRecorder recorder;
  Game g{rig.platform, recorder};
  TableHumanTurnPresenter table;
  TableStackPresenter stackTable;
};

}  // namespace zok::test
