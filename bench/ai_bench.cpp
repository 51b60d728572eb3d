// The opponent's thinking time, without drawing: selectCard on the slowest
// positions a search finds (n = 8 with no whole-hand chain and the most rounds
// the game can give, 3n = 24; n = 23 for the replay planner), and zok-ai's
// answers per second on a mix of random positions (parse, decide, write).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "ai/card_selection.hpp"
#include "ai/chain_planner.hpp"
#include "game/deck.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "tools/zok_ai/positions.hpp"

namespace {

struct Position {
  zok::Card top;
  std::vector<zok::Card> hand;
  int humanCount = 5;
};

struct Rig {
  zok::VirtualHost host;
  zok::Platform platform{host, zok::DriveC::directory({})};
  zok::Game g{platform};

  void setUp(const Position& p) {
    zok::GameState& s = g.s;
    s.compCount = 0;
    for (const zok::Card& c : p.hand) zok::addToHand(s, zok::Player::Computer, c);
    s.pile[1] = p.top;
    s.pileCount = 1;
    s.humanCount = static_cast<std::int16_t>(p.humanCount);
    s.requestedColor = 0;
    s.compHasDrawn = false;
    s.chainInProgress = false;
    s.colorChangeTacticUsed = false;
  }

  zok::Selection select(const Position& p, int rounds) {
    setUp(p);
    zok::FixedRounds fixed(rounds);
    return zok::selectCard(g, {zok::ComputerPresenter::silent(), fixed});
  }
};

// Random positions of n cards from a shuffled deck; the human holds five.
// Replay cards are made common, because the planners are slowest with many
// chain starts.
Position randomPosition(std::mt19937& rng, int n) {
  zok::GameState s;
  zok::fillStackFromTables(s);
  std::shuffle(&s.deck[1], &s.deck[zok::kDeckSize] + 1, rng);
  std::stable_partition(&s.deck[1], &s.deck[zok::kDeckSize] + 1, [&](const zok::Card& c) {
    return zok::isReplayCard(c) && std::bernoulli_distribution(0.6)(rng);
  });
  std::shuffle(&s.deck[1], &s.deck[n + 1] + 1, rng);
  Position p;
  p.top = s.deck[n + 1];
  if (zok::isWildCard(p.top)) p.top.color = zok::CardColor::Red;
  p.hand.assign(&s.deck[1], &s.deck[n] + 1);
  return p;
}

// The slowest of many random positions on which the selection ends without
// the planner's success (timed a few times each, the fastest run counts).
Position slowestPosition(int n, int rounds, int candidates) {
  std::mt19937 rng(8);
  Rig rig;
  Position worst;
  double worstSeconds = -1;
  for (int i = 0; i < candidates; ++i) {
    const Position p = randomPosition(rng, n);
    if (rig.select(p, rounds).rule == "2") continue;
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
      const auto start = std::chrono::steady_clock::now();
      rig.select(p, rounds);
      best = std::min(
          best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (best > worstSeconds) {
      worstSeconds = best;
      worst = p;
    }
  }
  return worst;
}

void selectOn(benchmark::State& state, const Position& p, int rounds) {
  Rig rig;
  std::string rule;
  for (auto _ : state) {
    const zok::Selection selection = rig.select(p, rounds);
    benchmark::DoNotOptimize(selection);
    rule = std::string(selection.rule.empty() ? "none" : selection.rule);
  }
  state.SetLabel("rule " + rule);
}

void BM_SelectCardEightCardsNoChain(benchmark::State& state) {
  static const Position worst = slowestPosition(8, 24, 20000);
  selectOn(state, worst, 24);
}
BENCHMARK(BM_SelectCardEightCardsNoChain)->Unit(benchmark::kMicrosecond);

void BM_SelectCardTwentyThreeCards(benchmark::State& state) {
  static const Position worst = slowestPosition(23, 0, 20000);
  selectOn(state, worst, 0);
}
BENCHMARK(BM_SelectCardTwentyThreeCards)->Unit(benchmark::kMicrosecond);

void BM_PlanReplayChainTwentyThreeCards(benchmark::State& state) {
  static const Position worst = slowestPosition(23, 0, 20000);
  Rig rig;
  for (auto _ : state) {
    rig.setUp(worst);
    benchmark::DoNotOptimize(zok::planReplayChain(rig.g, zok::ComputerPresenter::silent()));
  }
}
BENCHMARK(BM_PlanReplayChainTwentyThreeCards)->Unit(benchmark::kMicrosecond);

// zok-ai lines of random positions: 1-20 cards, the human with 1-10, the
// rounds as the game would draw them.
std::vector<std::string> randomLines(int count) {
  std::mt19937 rng(11);
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    const int n = std::uniform_int_distribution<int>(1, 20)(rng);
    Position p = randomPosition(rng, n);
    const int h = std::uniform_int_distribution<int>(1, 10)(rng);
    const int rounds = 2 * n + 1 + std::uniform_int_distribution<int>(0, std::max(0, n - 1))(rng);
    std::string line = "{\"top\": [" + std::to_string(p.top.value) + ", " +
                       std::to_string(p.top.color) + "], \"humanCount\": " + std::to_string(h) +
                       ", \"hand\": [";
    for (std::size_t k = 0; k < p.hand.size(); ++k) {
      if (k > 0) line += ", ";
      line += "[" + std::to_string(p.hand[k].value) + ", " + std::to_string(p.hand[k].color) + "]";
    }
    line += "], \"rounds\": " + std::to_string(rounds) + "}";
    lines.push_back(line);
  }
  return lines;
}

void BM_ZokAiPositions(benchmark::State& state) {
  static const std::vector<std::string> lines = randomLines(10000);
  zok::PositionAnswerer answerer;
  std::size_t next = 0;
  for (auto _ : state) {
    bool bad = false;
    benchmark::DoNotOptimize(answerer.answer(lines[next], bad));
    next = (next + 1) % lines.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZokAiPositions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
