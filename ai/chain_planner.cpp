#include "ai/chain_planner.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <utility>

namespace zok {
namespace {

// How a card was taken into a chain. Only the last rule completes one.
enum class Taken {
  Nothing,
  SameValue,      // rule A: the value of the chain's last card
  ReplayOfColor,  // rule B: a replay card of the last card's colour
  Completing,     // rule C: the last card of the hand, matching the chain's end
};

constexpr bool isReplayValue(std::int16_t value) {
  return value == CardValue::Stop || value == CardValue::SideChange;
}

// A chain starts with a replay card that may be laid on the top card.
bool isChainStart(const Card& c, const Card& top) {
  return isReplayCard(c) && (c.color == top.color || c.value == top.value);
}

struct ChainEnd {
  std::int16_t value = 0;
  std::int16_t color = 0;
};

// Rules A, B and C in their order for one card; lastCardLeft tells whether
// the card is the only one not yet in the chain.
Taken ruleTaking(std::int16_t value, std::int16_t color, ChainEnd end, bool lastCardLeft) {
  if (value == end.value) return Taken::SameValue;
  if (isReplayValue(value) && color == end.color) return Taken::ReplayOfColor;
  if (lastCardLeft && (color == end.color || value == CardValue::ColorChange ||
                       value == CardValue::PlusFour || value == end.value)) {
    return Taken::Completing;
  }
  return Taken::Nothing;
}

void clearChainCards(ChainTables& t, int n) {
  for (int i = 1; i <= n; ++i) std::fill(&t.chainCard[i][1], &t.chainCard[i][n] + 1, 0);
}

// Row i of the tables gets the card as its k-th entry, noted at `place`.
ChainEnd enterCard(ChainTables& t, int i, int k, int place, std::int16_t value,
                   std::int16_t color) {
  t.chainCard[i][k] = static_cast<std::int16_t>(place);
  t.chainValue[i][k] = value;
  t.chainColor[i][k] = color;
  return {value, color};
}

template <std::size_t N>
void countChainLengths(const ChainTables& t, std::array<std::int16_t, N>& lengths, int n) {
  for (int i = 1; i <= n; ++i) {
    lengths[i] = static_cast<std::int16_t>(
        std::count_if(&t.chainCard[i][1], &t.chainCard[i][n] + 1, [](auto k) { return k != 0; }));
  }
}

// n passes of exchanges of neighbouring lengths (and the first cards of their
// rows): with orEqual, equal lengths are exchanged too.
template <std::size_t N>
void sortChainLengths(ChainTables& t, std::array<std::int16_t, N>& lengths, int n, bool orEqual) {
  for (int pass = 0; pass < n; ++pass) {
    for (int k = 1; k < n; ++k) {
      if (lengths[k] > lengths[k + 1] || (orEqual && lengths[k] == lengths[k + 1])) {
        std::swap(lengths[k], lengths[k + 1]);
        std::swap(t.chainCard[k][1], t.chainCard[k + 1][1]);
      }
    }
  }
}

// --- planFullChain -------------------------------------------------------------

// The chain of start i over the rest of the hand; true when rule C completed it.
bool extendFullChain(Game& g, ComputerPresenter& show, int i) {
  GameState& s = g.s;
  ChainTables& t = s.chains;
  const int n = s.compCount;
  ChainEnd end = enterCard(t, i, 1, i, s.compHand[i].value, s.compHand[i].color);
  int rest = 0;
  for (int j = 1; j <= n; ++j) {
    if (j == i) continue;
    ++rest;
    t.restValue[rest] = s.compHand[j].value;
    t.restColor[rest] = s.compHand[j].color;
  }
  for (int length = 1;;) {
    int l = 1;
    Taken taken = Taken::Nothing;
    for (; l <= rest && taken == Taken::Nothing; ++l) {
      taken = ruleTaking(t.restValue[l], t.restColor[l], end, rest == 1);
    }
    if (taken == Taken::Nothing) return false;
    --l;
    ++length;
    end = enterCard(t, i, length, l, t.restValue[l], t.restColor[l]);
    for (int k = l; k < rest; ++k) {
      t.restValue[k] = t.restValue[k + 1];
      t.restColor[k] = t.restColor[k + 1];
    }
    --rest;
    if (taken == Taken::Completing) {
      show.chainCompleted(g);
      return true;
    }
  }
}

void rotateHand(GameState& s) {
  std::rotate(&s.compHand[1], &s.compHand[2], &s.compHand[s.compCount] + 1);
}

void exchangeByCount(GameState& s) {
  CardList& h = s.compHand;
  switch (s.compCount) {
    case 2:
      break;
    case 3:
      std::swap(h[2], h[3]);
      break;
    case 4:
      std::swap(h[1], h[4]);
      std::swap(h[2], h[3]);
      break;
    case 5:
      std::swap(h[1], h[3]);
      std::swap(h[2], h[4]);
      break;
    default:
      std::swap(h[1], h[4]);
      std::swap(h[2], h[5]);
      std::swap(h[3], h[6]);
      break;
  }
}

// One attempt on the hand in its present order: every start, the lengths
// sorted; on success the selected card's position, otherwise 0 with the
// hand rotated by one.
int fullChainAttempt(Game& g, ComputerPresenter& show) {
  GameState& s = g.s;
  ChainTables& t = s.chains;
  const int n = s.compCount;
  clearChainCards(t, n);
  std::fill(&t.fullChainLength[1], &t.fullChainLength[n] + 1, 0);
  bool complete = false;
  for (int i = 1; i <= n && !complete; ++i) {
    if (isChainStart(s.compHand[i], topCard(s))) complete = extendFullChain(g, show, i);
  }
  if (!complete) {
    // The sorted lengths only serve the selection: a failed attempt leaves
    // them unsorted, which is all the difference its skipping makes.
    rotateHand(s);
    return 0;
  }
  countChainLengths(t, t.fullChainLength, n);
  sortChainLengths(t, t.fullChainLength, n, true);
  return t.chainCard[n][1];
}

bool holdsChainStart(const GameState& s) {
  for (int i = 1; i <= s.compCount; ++i) {
    if (isChainStart(s.compHand[i], topCard(s))) return true;
  }
  return false;
}

// Without a single start no attempt can find anything; what remains of the
// rounds is their reordering (n + 1 rotations by one place are one rotation)
// and the tables as the last attempt leaves them. The same result as the
// attempts, without their cost.
void reorderWithoutStarts(GameState& s, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    rotateHand(s);
    exchangeByCount(s);
  }
  if (rounds < 1) return;
  const int n = s.compCount;
  clearChainCards(s.chains, n);
  std::fill(&s.chains.fullChainLength[1], &s.chains.fullChainLength[n] + 1, 0);
}

// The order of a hand of up to eight cards as one number: a byte per card,
// its value in the low four bits, its colour above.
std::uint64_t orderKey(const GameState& s) {
  std::uint64_t key = 0;
  for (int i = 1; i <= s.compCount; ++i) {
    key = key << 8 | static_cast<std::uint64_t>(s.compHand[i].value) |
          static_cast<std::uint64_t>(s.compHand[i].color) << 4;
  }
  return key;
}

// The orders on which an attempt failed (at most R (n + 1) of them, fewer
// than 256), in a small open-addressed table. Keys are never 0: every card
// has a colour.
class FailedOrders {
 public:
  bool contains(std::uint64_t key) const {
    for (std::size_t i = slotOf(key); keys_[i] != 0; i = (i + 1) % kSlots) {
      if (keys_[i] == key) return true;
    }
    return false;
  }
  void insert(std::uint64_t key) {
    std::size_t i = slotOf(key);
    while (keys_[i] != 0 && keys_[i] != key) i = (i + 1) % kSlots;
    keys_[i] = key;
  }

 private:
  static constexpr std::size_t kSlots = 512;
  static std::size_t slotOf(std::uint64_t key) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 55) % kSlots;
  }
  std::array<std::uint64_t, kSlots> keys_{};
};

}  // namespace

int planFullChain(Game& g, const Opponent& o) {
  GameState& s = g.s;
  const int n = s.compCount;
  assert(n >= kFullChainMinCards && n <= kFullChainMaxCards);
  const int rounds = o.rounds.rounds(g, n);
  if (!holdsChainStart(s)) {
    reorderWithoutStarts(s, rounds);
    return 0;
  }
  FailedOrders failed;
  for (int round = 0; round < rounds; ++round) {
    for (int attempt = 0; attempt <= n; ++attempt) {
      // An attempt depends on nothing but the order of the values and
      // colours: an order that failed once fails again, and only its
      // rotation remains to be done.
      const std::uint64_t order = orderKey(s);
      if (failed.contains(order)) {
        rotateHand(s);
        continue;
      }
      if (const int p = fullChainAttempt(g, o.show); p != 0) return p;
      failed.insert(order);
    }
    exchangeByCount(s);
  }
  return 0;
}

// --- planReplayChain -----------------------------------------------------------

namespace {

// The chain of start i over the hand; true when rule C completed it.
bool extendReplayChain(Game& g, ComputerPresenter& show, int i) {
  GameState& s = g.s;
  ChainTables& t = s.chains;
  const int n = s.compCount;
  std::fill(t.usedInChain.begin() + 1, t.usedInChain.end(), false);
  ChainEnd end = enterCard(t, i, 1, i, s.compHand[i].value, s.compHand[i].color);
  t.usedInChain[i] = true;
  int length = 1;
  // A scan that takes nothing would take nothing again: the chain ends there.
  for (int scans = 0; length < n && scans < n * n; ++scans) {
    int l = 1;
    Taken taken = Taken::Nothing;
    for (; l <= n && taken == Taken::Nothing; ++l) {
      if (!t.usedInChain[l]) {
        taken = ruleTaking(s.compHand[l].value, s.compHand[l].color, end, length == n - 1);
      }
    }
    if (taken == Taken::Nothing) return false;
    --l;
    ++length;
    end = enterCard(t, i, length, l, s.compHand[l].value, s.compHand[l].color);
    if (taken == Taken::Completing) {
      show.chainCompleted(g);
      return true;
    }
    t.usedInChain[l] = true;
  }
  return false;
}

}  // namespace

int planReplayChain(Game& g, ComputerPresenter& show) {
  GameState& s = g.s;
  ChainTables& t = s.chains;
  const int n = s.compCount;
  assert(n <= kReplayChainMaxCards);
  clearChainCards(t, n);
  std::fill(&t.replayChainLength[1], &t.replayChainLength[n] + 1, 0);
  for (int i = 1; i <= n; ++i) {
    if (isChainStart(s.compHand[i], topCard(s)) && extendReplayChain(g, show, i)) break;
  }
  countChainLengths(t, t.replayChainLength, n);
  sortChainLengths(t, t.replayChainLength, n, false);
  const int p = t.chainCard[n][1];
  const bool selects = p != 0 && isReplayCard(s.compHand[p]) && t.replayChainLength[n] > 1;
  s.chainInProgress = selects;
  return selects ? p : 0;
}

}  // namespace zok
