#include "game/deck.hpp"

#include <array>
#include <utility>

namespace zok {
namespace {

using CardTable = std::array<std::int16_t, 27>;

// The nine card tables: four of pictures, one of values shared by the four
// colour groups, four of colours. Entry 24 of a group is its ColorChange,
// entry 27 its PlusFour.
constexpr std::array<CardTable, 4> kPictureTables{{
    {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 14, 14, 15},
    {16, 17, 17, 18, 18, 19, 19, 20, 20, 21, 21, 22, 22, 23,
     23, 24, 24, 25, 25, 26, 26, 27, 27, 28, 29, 29, 30},
    {31, 32, 32, 33, 33, 34, 34, 35, 35, 36, 36, 37, 37, 38,
     38, 39, 39, 40, 40, 41, 41, 42, 42, 43, 44, 44, 45},
    {46, 47, 47, 48, 48, 49, 49, 50, 50, 51, 51, 52, 52, 53,
     53, 54, 54, 55, 55, 56, 56, 57, 57, 58, 59, 59, 60},
}};

constexpr CardTable kValueTable{0, 1, 1, 2, 2, 3,  3,  4,  4,  5,  5,  6,  6, 7,
                                7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 13, 13, 14};

constexpr CardTable colorTable(std::int16_t group) {
  CardTable t{};
  for (int k = 0; k < 27; ++k) t[k] = group;
  t[23] = CardColor::BlackWild;
  t[26] = CardColor::BlackPlusFour;
  return t;
}

constexpr std::array<CardTable, 4> kColorTables{colorTable(1), colorTable(2), colorTable(3),
                                                colorTable(4)};

// The swaps' counter runs 0..220 (four times a pass) and 0..2400 (once).
constexpr int kQuarterSwaps = 221;
constexpr int kReachSwaps = 2401;

int randomPosition(float unit, int range) {
  return static_cast<int>(unit * static_cast<float>(range)) + 1;
}

// First position of a swap: reseeded from the negated clock reading, so it
// stays the same for every swap of one clock tick (the riffles do the mixing).
int firstSwapPosition(Game& g, int range) {
  return randomPosition(g.p.random.randomUnit(-g.p.clock.clockSeconds()), range);
}

// Second position: reseeded from the clock, drawn from the whole stack until
// it differs from the first.
int secondSwapPosition(Game& g, int first) {
  const int n = g.s.deckCount;
  int b = 0;
  do {
    g.p.random.reseedRandom();
    b = randomPosition(g.p.random.randomUnit(), n);
  } while (b == first);
  return b;
}

void swapRun(Game& g, int swaps, int firstRange) {
  // Departure: with fewer than two cards there is no second position that
  // differs from the first, and drawing one would never end; the swaps are
  // skipped (the riffles leave such a stack as it is anyway).
  if (g.s.deckCount < 2) return;
  for (int i = 0; i < swaps; ++i) {
    const int a = firstSwapPosition(g, firstRange);
    const int b = secondSwapPosition(g, a);
    std::swap(g.s.deck[a], g.s.deck[b]);
  }
}

void shufflePass(Game& g) {
  const int n = g.s.deckCount;
  const int half = n / 2;
  const int quarter = half / 2;
  for (int run = 0; run < 4; ++run) {
    swapRun(g, kQuarterSwaps, quarter);
    riffleStack(g.s);
  }
  g.p.random.reseedRandom();
  const int reach = static_cast<int>(half + half / 2.0);
  swapRun(g, kReachSwaps, reach);
  riffleStack(g.s);
}

}  // namespace

StackPresenter& StackPresenter::silent() {
  static StackPresenter nobody;
  return nobody;
}

void fillStackFromTables(GameState& s) {
  s.deckCount = kDeckSize;
  for (int group = 0; group < 4; ++group) {
    for (int k = 0; k < 27; ++k) {
      s.deck[27 * group + k + 1] = {kPictureTables[group][k], kValueTable[k],
                                    kColorTables[group][k]};
    }
  }
}

void buildDeck(Game& g, StackPresenter& show) {
  GameState& s = g.s;
  fillStackFromTables(s);
  show.deckScreenCleared(g);
  shuffleStack(g, show);
  s.compCount = s.humanCount = 0;
  s.plusTwoOnHuman = s.plusFourOnHuman = s.plusTwoOnComp = s.plusFourOnComp = false;
  s.pendingDraw = 0;
  s.humanTurnOver = s.humanPlaysAgain = s.humanHasDrawn = s.humanMayAnswer = false;
  s.compTurnEnds = s.compPlaysAgain = s.compHasDrawn = false;
  s.turnOwner = TurnOwner::None;
}

int shufflePassCount(Game& g) {
  g.p.random.reseedRandom();
  return static_cast<int>(g.p.random.randomUnit(-g.p.clock.clockSeconds()) * 6) + 3;
}

void riffleStack(GameState& s) {
  const int n = s.deckCount;
  const int h = n / 2;
  for (int k = 1; k <= h; ++k) {
    s.shuffleBuffer[2 * k - 1] = s.deck[k];
    s.shuffleBuffer[2 * k] = s.deck[h + k];
  }
  if (n % 2 != 0) s.shuffleBuffer[n] = s.deck[n];
  for (int k = 1; k <= n; ++k) s.deck[k] = s.shuffleBuffer[k];
}

void shuffleStack(Game& g, StackPresenter& show) {
  show.shuffleBegan(g);
  const int passes = shufflePassCount(g);
  for (int pass = 0; pass < passes; ++pass) shufflePass(g);
  show.shuffleEnded(g);
  if (g.s.stackEmptied) {
    g.s.stackEmptied = false;
    show.stackPictureReturned(g);
  }
  g.s.idleSince = g.p.clock.clockSeconds();
}

void refillStack(Game& g, StackPresenter& show) {
  GameState& s = g.s;
  s.deckCount = static_cast<std::int16_t>(s.pileCount - 1);
  show.stackCountChanged(g);
  for (int k = 2; k <= s.pileCount; ++k) s.deck[k - 1] = s.pile[k];
  s.pileCount = 1;
  g.events.stackRefilled(g, s.deckCount);
  shuffleStack(g, show);
}

bool stackHasCardToDraw(Game& g, StackPresenter& show) {
  // Departure: a refill that found only the pile's top card leaves the stack
  // empty, and the original would then take a card that is not there (a copy
  // of a stale stack entry, a card twice in the game, and a count below 0).
  // The draw turns the pile into a stack first if cards have been laid
  // since; when there is still nothing to take it is skipped.
  if (g.s.deckCount == 0 && g.s.pileCount > 1) refillStack(g, show);
  return g.s.deckCount > 0;
}

void takeStackPictureIfLast(Game& g, StackPresenter& show) {
  if (g.s.deckCount != 1) return;
  show.stackPictureTakenOff(g);
  g.s.stackEmptied = true;
}

Card closeUpStack(Game& g, StackPresenter& show) {
  const Card card = takeFromStack(g.s);
  show.stackCountChanged(g);
  return card;
}

void refillStackIfEmpty(Game& g, StackPresenter& show) {
  if (g.s.deckCount == 0) refillStack(g, show);
}

}  // namespace zok
