// Everything a match shows goes through its presenters: presenters that note
// each call and pass it on to the table's play a whole match of the built-in
// player with the same trace and the same pictures as the table alone, and
// no presenter call changes the game's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "flow/autoplay.hpp"
#include "flow/round_loop.hpp"
#include "flow/trace.hpp"
#include "tests/support/quick_start.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::runQuickStartUp;
using test::StartUpAnswers;

// Which calls were made, and whether one of them changed the state.
struct CallLog {
  // Keyed by method name alone, so a call such as stackCountChanged adds to the same entry
  // whichever presenter received it.
  std::map<std::string, int> counts;
  int stateChanges = 0;
  std::string firstChange;
};

// Runs a presenter call on the table and notes it; the state must be the
// same before and after, but for the hand layout, which the table keeps.
class Noter {
 public:
  // Keeps only a reference, so the log must outlive the noter. The noters of one match share a
  // log, which makes the first change recorded the first in the whole match.
  explicit Noter(CallLog& log) : log_(log) {}

  // Copies the state, runs the call once and compares afterwards. The call runs before this
  // returns, so callers can pass lambdas that capture their arguments by reference.
  template <class Call>
  void note(Game& g, const char* name, Call&& call) {
    ++log_.counts[name];
    GameState before = g.s;
    call();
    before.compHandX = g.s.compHandX;
    before.compHandPitch = g.s.compHandPitch;
    before.humanHandX = g.s.humanHandX;
    before.humanHandPitch = g.s.humanHandPitch;
    if (!sameState(before, g.s)) {
      // The count is tested before it is raised, so only the first offending call leaves its name.
      if (log_.stateChanges++ == 0) log_.firstChange = name;
    }
  }

 private:
  // Compares field by field, so a change is noticed only in a field named here. A field added to
  // GameState has to be added to this list to be watched.
  static bool sameState(const GameState& a, const GameState& b) {
    return a.deck == b.deck && a.deckCount == b.deckCount && a.compHand == b.compHand &&
           a.compCount == b.compCount && a.humanHand == b.humanHand &&
           a.humanCount == b.humanCount && a.pile == b.pile && a.pileCount == b.pileCount &&
           a.turnOwner == b.turnOwner && a.requestedColor == b.requestedColor &&
           a.requestedScreenColor == b.requestedScreenColor && a.pendingDraw == b.pendingDraw &&
           a.plusTwoOnHuman == b.plusTwoOnHuman && a.plusFourOnHuman == b.plusFourOnHuman &&
           a.plusTwoOnComp == b.plusTwoOnComp && a.plusFourOnComp == b.plusFourOnComp &&
           a.humanMayAnswer == b.humanMayAnswer && a.humanTurnOver == b.humanTurnOver &&
           a.humanPlaysAgain == b.humanPlaysAgain && a.humanHasDrawn == b.humanHasDrawn &&
           a.zokCalled == b.zokCalled && a.lastHovered == b.lastHovered &&
           a.magnifierCleared == b.magnifierCleared && a.compTurnEnds == b.compTurnEnds &&
           a.compPlaysAgain == b.compPlaysAgain && a.compHasDrawn == b.compHasDrawn &&
           a.humanPoints == b.humanPoints && a.compPoints == b.compPoints &&
           a.humanGamesWon == b.humanGamesWon && a.compGamesWon == b.compGamesWon &&
           a.stackEmptied == b.stackEmptied && a.idleSince == b.idleSince;
  }
  CallLog& log_;
};

// The stack's calls, for each presenter that is a StackPresenter.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): writes an override and names it once
#define ZOK_NOTE(name)                              \
  void name(Game& g) override {                     \
    noter_.note(g, #name, [&] { table_.name(g); }); \
  }
// A call that names a hand position.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): writes an override and names it once
#define ZOK_NOTE_CARD(name)                            \
  void name(Game& g, int p) override {                 \
    noter_.note(g, #name, [&] { table_.name(g, p); }); \
  }
// Expands to overrides inside a class, which must have members called table_ and noter_. The
// method's name serves both as the call and, turned into a string, as its key in the log.
#define ZOK_STACK_CALLS          \
  ZOK_NOTE(deckScreenCleared)    \
  ZOK_NOTE(shuffleBegan)         \
  ZOK_NOTE(shuffleEnded)         \
  ZOK_NOTE(stackPictureReturned) \
  ZOK_NOTE(stackPictureTakenOff) \
  ZOK_NOTE(stackCountChanged)
// Already contains the stack's calls. A class uses this or ZOK_STACK_CALLS, since both together
// would define the same overrides twice.
#define ZOK_DRAW_CALLS \
  ZOK_STACK_CALLS      \
  ZOK_NOTE(drawBegan)  \
  ZOK_NOTE(cardTakenUp) ZOK_NOTE(cardReachedHand) ZOK_NOTE(drawEnded)

// Calls that take more than the game, or arguments of other types, are written out by hand because
// the macros cover only a Game and a Game with one int.
class NotedDeal : public DealPresenter {
 public:
  NotedDeal(DealPresenter& table, CallLog& log) : table_(table), noter_(log) {}
  void tableLaid(Game& g, DealVariant v) override {
    noter_.note(g, "tableLaid", [&] { table_.tableLaid(g, v); });
  }
  void cardDealt(Game& g, DealVariant v, Player p, int k) override {
    noter_.note(g, "cardDealt", [&] { table_.cardDealt(g, v, p, k); });
  }
  ZOK_NOTE(firstPileCardTurnedUp)
  ZOK_NOTE(provisionalColorShown)
  ZOK_NOTE(handsArranged)
  ZOK_NOTE(arrowTurned)
  ZOK_NOTE(penaltyMelody)
  ZOK_NOTE(dealFinished)

 private:
  // Refers to the table's presenter without owning it, so that presenter must live as long as this
  // one.
  DealPresenter& table_;
  Noter noter_;
};

// Uses the stack's calls but not the draw's: the computer's drawn card arrives through its own
// drawnCardFlown.
class NotedComputer : public ComputerPresenter {
 public:
  NotedComputer(ComputerPresenter& table, CallLog& log) : table_(table), noter_(log) {}
  void taunted(Game& g, std::string_view message, int column) override {
    noter_.note(g, "taunted", [&] { table_.taunted(g, message, column); });
  }
  void penaltyTune(Game& g, std::int16_t value) override {
    noter_.note(g, "penaltyTune", [&] { table_.penaltyTune(g, value); });
  }
  ZOK_STACK_CALLS
  ZOK_NOTE(moveStarted)
  ZOK_NOTE(playTune)
  ZOK_NOTE_CARD(cardLowered)
  ZOK_NOTE(zokCalled)
  ZOK_NOTE_CARD(cardFlownToPile)
  ZOK_NOTE(handRedrawn)
  ZOK_NOTE(pointerShown)
  ZOK_NOTE(pointerHidden)
  ZOK_NOTE(passToned)
  ZOK_NOTE(arrowTurned)
  ZOK_NOTE(colorBlinked)
  ZOK_NOTE(replayTacticBeeped)
  ZOK_NOTE(chainCompleted)
  ZOK_NOTE(stackTwitched)
  ZOK_NOTE(drawnCardFlown)

 private:
  ComputerPresenter& table_;
  Noter noter_;
};

// Takes the draw's calls as well as the stack's.
class NotedHuman : public HumanTurnPresenter {
 public:
  NotedHuman(HumanTurnPresenter& table, CallLog& log) : table_(table), noter_(log) {}
  void cardMagnified(Game& g, int k) override {
    noter_.note(g, "cardMagnified", [&] { table_.cardMagnified(g, k); });
  }
  void drawCued(Game& g, DrawCue cue) override {
    noter_.note(g, "drawCued", [&] { table_.drawCued(g, cue); });
  }
  ZOK_DRAW_CALLS
  ZOK_NOTE(handRedrawn)
  ZOK_NOTE(pointerShown)
  ZOK_NOTE(magnifierCleared)
  ZOK_NOTE(cardTouched)
  ZOK_NOTE_CARD(cardLifted)
  ZOK_NOTE_CARD(cardRefused)
  ZOK_NOTE_CARD(cardFlownToPile)
  ZOK_NOTE(zokPenaltyShown)
  ZOK_NOTE(zokTooEarly)
  ZOK_NOTE(zokAccepted)
  ZOK_NOTE(passToned)
  ZOK_NOTE(turnHandedOver)

 private:
  HumanTurnPresenter& table_;
  Noter noter_;
};

// Passes a draw of the round end on, noted.
class NotedDraw : public DrawPresenter {
 public:
  NotedDraw(DrawPresenter& table, CallLog& log) : table_(table), noter_(log) {}
  ZOK_DRAW_CALLS

 private:
  DrawPresenter& table_;
  Noter noter_;
};

class NotedRoundEnd : public RoundEndPresenter {
 public:
  // Fetches the table's two penalty presenters once and wraps each, with the same log. The calls
  // made during a penalty draw are therefore noted too, although they don't pass through this
  // class's own methods.
  NotedRoundEnd(RoundEndPresenter& table, CallLog& log)
      : table_(table),
        noter_(log),
        humanDraw_(table.penaltyDraw(Player::Human), log),
        computerDraw_(table.penaltyDraw(Player::Computer), log) {}
  void winnerMelody(Game& g, Player winner) override {
    noter_.note(g, "winnerMelody", [&] { table_.winnerMelody(g, winner); });
  }
  void computerCardsRevealed(Game& g, RevealPacing pacing) override {
    noter_.note(g, "computerCardsRevealed", [&] { table_.computerCardsRevealed(g, pacing); });
  }
  // Hands out the wrapped presenter, not the table's, or the draw would bypass the log. The call
  // itself isn't noted, as it gets no Game whose state could be compared. The reference is valid
  // as long as this object.
  DrawPresenter& penaltyDraw(Player loser) override {
    return loser == Player::Human ? humanDraw_ : computerDraw_;
  }
  ZOK_STACK_CALLS
  ZOK_NOTE(roundEnding)
  ZOK_NOTE(humanHandRedrawn)
  ZOK_NOTE(positionShown)
  ZOK_NOTE(escapeMelody)
  ZOK_NOTE(waitForPlayer)
  ZOK_NOTE(nextRoundScreenCleared)

 private:
  RoundEndPresenter& table_;
  Noter noter_;
  NotedDraw humanDraw_, computerDraw_;
};

#undef ZOK_DRAW_CALLS
#undef ZOK_STACK_CALLS
#undef ZOK_NOTE_CARD
#undef ZOK_NOTE

struct MatchRecord {
  std::string trace;
  std::uint64_t pictures = 0;  // a hash of the picture at every poll and wait
  CallLog calls;
};

// The picture after every poll and wait, folded into one number.
class HashingHost : public VirtualHost {
 public:
  using VirtualHost::VirtualHost;
  // The base class runs first, so the picture hashed is the one that stands after the poll.
  void poll() override {
    VirtualHost::poll();
    mix();
  }
  void sleepUntil(double t) override {
    VirtualHost::sleepUntil(t);
    mix();
  }
  std::uint64_t hash = 1469598103934665603ull;

 private:
  void mix() {
    // An unchanged version means the picture was already folded in, so only new pictures affect
    // the hash. Starting seen_ at the largest value lets the first picture count.
    if (framebuffer().version == seen_) return;
    seen_ = framebuffer().version;
    // Each step copies a full eight bytes, so the size of the pixels must be a multiple of 8.
    // Copying with memcpy avoids reading them through a pointer of another type.
    for (std::size_t i = 0; i < framebuffer().pixels.size(); i += 8) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, framebuffer().pixels.data() + i, 8);
      // The result depends on the order as well as the content of the pictures, so the same
      // pictures in another sequence give a different hash. The unsigned product simply wraps.
      hash = (hash ^ eight) * 1099511628211ull;
    }
  }
  std::uint64_t seen_ = ~0ull;
};

// A match of the built-in player from 220 : 220 at a fixed clock, shown by
// the table's presenters or by the noting ones in front of them.
MatchRecord playMatchOf(bool noted, bool beginner) {
  VirtualHostOptions options;
  // 9 hours and 1234 seconds, or 09:20:34. With this fixed start and the fixed seed below, the two
  // runs being compared begin alike.
  options.startTimeOfDay = 9 * 3600.0 + 1234;
  options.maxSeconds = 20 * 3600.0;
  test::TempDir user;
  HashingHost host(options);
  Platform platform(host, DriveC(ZOK_DATA_DIR, user.path()));
  std::ostringstream traceText;
  TraceWriter trace(traceText);
  Game g(platform, trace);
  AutoplayOptions autoplay;
  autoplay.seed = 77;
  AutoPlayer player(autoplay);
  host.setInputDriver(&player);
  player.gameBegan(g);
  StartUpAnswers answers;
  answers.beginner = beginner;
  runQuickStartUp(g, answers);
  g.s.humanPoints = g.s.compPoints = 220;

  MatchRecord record;
  // Owns the presenters that t and the noting wrappers refer to, so it has to stay alive until the
  // match is over.
  TableMatchPresenters table;
  MatchPresenters& t = table.presenters();
  NotedDeal deal(t.deal, record.calls);
  NotedComputer computer(t.computer, record.calls);
  NotedHuman human(t.human, record.calls);
  NotedRoundEnd roundEnd(t.roundEnd, record.calls);
  // The first card's color presenter goes in unwrapped, so its calls are not in the log.
  MatchPresenters notedSet{deal, t.firstCardColor, computer, human, roundEnd};
  // The wrappers are built in both runs but used only when noted is set; in the plain run the log
  // stays empty.
  EXPECT_EQ(playMatch(g, noted ? notedSet : t), MatchOutcome::Decided);
  player.gameOver();
  // The player is declared after the host and so destroyed before it; detaching it keeps the host
  // from holding a pointer to a dead object.
  host.setInputDriver(nullptr);
  record.trace = traceText.str();
  record.pictures = host.hash;
  return record;
}

TEST(Presenters, NotingPresentersInFrontOfTheTablePlayTheSameMatchAndChangeNothing) {
  // Each level is played twice from the same start, and the table's own run is the reference for
  // the noted one.
  for (const bool beginner : {false, true}) {
    SCOPED_TRACE(beginner ? "Anfänger" : "Profi");
    const MatchRecord table = playMatchOf(false, beginner);
    const MatchRecord noted = playMatchOf(true, beginner);
    EXPECT_EQ(noted.trace, table.trace);
    EXPECT_EQ(noted.pictures, table.pictures);
    // Two traces that broke off early could still be equal, so a minimum of lines is required.
    EXPECT_GT(std::count(table.trace.begin(), table.trace.end(), '\n'), 50) << "a match was played";
    EXPECT_EQ(noted.calls.stateChanges, 0) << "first by " << noted.calls.firstChange;
    // Without these calls, zero state changes could merely mean that the noting presenters were
    // never reached. The list has calls from the deal, both players' turns and the round end.
    for (const char* call :
         {"tableLaid", "cardDealt", "moveStarted", "cardLowered", "cardTouched", "cardLifted",
          "cardFlownToPile", "drawBegan", "turnHandedOver", "roundEnding", "positionShown",
          "waitForPlayer", "shuffleBegan", "stackCountChanged"}) {
      EXPECT_TRUE(noted.calls.counts.count(call)) << call;
    }
  }
}

}  // namespace
}  // namespace zok
