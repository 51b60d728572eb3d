#include "ai/card_selection.hpp"

#include <array>
#include <optional>

#include "ai/chain_planner.hpp"
#include "ai/color_choice.hpp"

namespace zok {
namespace {

constexpr std::int16_t kColorChange = CardValue::ColorChange;
constexpr std::int16_t kPlusTwo = CardValue::PlusTwo;
constexpr std::int16_t kPlusFour = CardValue::PlusFour;

constexpr bool isNumberCard(const Card& c) {
  return c.value >= 0 && c.value <= 9;
}

// The position as the rules see it: n, h, the top card's value and colour
// (the requested colour after a wild card), the favourite colour, and the
// hand in its present order.
struct View {
  // The counts and the top card are copied but the hand is a reference, so a position found by
  // first() is stale once the hand is reordered.
  explicit View(const GameState& s)
      : s(s),
        hand(s.compHand),
        n(s.compCount),
        h(s.humanCount),
        tv(topCard(s).value),
        tc(topCard(s).color) {}

  // Position of the first card with the property, 0 if none.
  template <class Property>
  int first(Property has) const {
    for (int i = 1; i <= n; ++i) {
      if (has(hand[i])) return i;
    }
    return 0;
  }
  template <class Property>
  bool holds(Property has) const {
    return first(has) != 0;
  }

  bool isColorTc(const Card& c) const { return c.color == tc; }
  bool isValueTv(const Card& c) const { return c.value == tv; }

  const GameState& s;
  const CardList& hand;
  int n, h;
  std::int16_t tv, tc;
};

// A rule of a list: its number, which zok-ai and the trace print, and which
// card it selects on the position (0: none).
struct Rule {
  std::string_view number;
  // A plain function pointer keeps the tables constexpr, so a rule's lambda cannot capture
  // anything; all it needs must come through the View.
  int (*pick)(const View&);
};

// The first rule of the list that selects, with the card.
struct Pick {
  std::string_view rule;
  int card;
  int (*pickedBy)(const View&) = nullptr;
};
template <std::size_t N>
std::optional<Pick> firstPick(const std::array<Rule, N>& rules, const View& v) {
  for (const Rule& rule : rules) {
    if (const int p = rule.pick(v); p != 0) return Pick{rule.number, p, rule.pick};
  }
  return std::nullopt;
}

Selection selected(Pick pick) {
  return {SelectOutcome::Selected, pick.rule, pick.card};
}

// --- The last card -------------------------------------------------------------

int lastCardRule(const View& v) {
  const Card& c = v.hand[1];
  // A match in colour or value is enough, and a ColorChange fits on anything. A PlusFour on a
  // ColorChange of another colour gives 0, and the search goes on to the later steps.
  const bool fits = v.isColorTc(c) || v.isValueTv(c) ||
                    (c.value == kPlusFour && v.tv != kColorChange) || c.value == kColorChange;
  return fits ? 1 : 0;
}

// --- Two cards in the computer's hand --------------------------------------------

// The replay card of the top's colour at `replay` goes first when the other
// card is a `follower` to lay after it.
int replayAheadOf(const View& v, int replay, std::int16_t follower) {
  const Card &r = v.hand[replay], &other = v.hand[3 - replay];
  return v.isColorTc(r) && isReplayCard(r) && other.value == follower ? replay : 0;
}
int replayOneAheadOfPlusFour(const View& v) {
  return replayAheadOf(v, 1, kPlusFour);
}
int replayTwoAheadOfPlusFour(const View& v) {
  return replayAheadOf(v, 2, kPlusFour);
}
int replayOneAheadOfPlusTwo(const View& v) {
  return replayAheadOf(v, 1, kPlusTwo);
}
int replayTwoAheadOfPlusTwo(const View& v) {
  return replayAheadOf(v, 2, kPlusTwo);
}

// The PlusFour at `plusFour` is kept for last behind a card of the top's
// colour that is no ColorChange.
int keepPlusFourForLast(const View& v, int plusFour) {
  const Card& other = v.hand[3 - plusFour];
  return v.hand[plusFour].value == kPlusFour && v.isColorTc(other) && other.value != kColorChange
             ? 3 - plusFour
             : 0;
}
int keepPlusFourOneForLast(const View& v) {
  return keepPlusFourForLast(v, 1);
}
int keepPlusFourTwoForLast(const View& v) {
  return keepPlusFourForLast(v, 2);
}

int plusFourAtNotOnColorChange(const View& v, int p) {
  return v.hand[p].value == kPlusFour && v.tv != kColorChange ? p : 0;
}
int plusFourOneNotOnColorChange(const View& v) {
  return plusFourAtNotOnColorChange(v, 1);
}
int plusFourTwoNotOnColorChange(const View& v) {
  return plusFourAtNotOnColorChange(v, 2);
}

// The ColorChange at `wild` goes first when the other card is not of the
// top's colour, and waits behind it when it is.
int colorChangeWhenOtherMissesTop(const View& v, int wild) {
  return v.hand[wild].value == kColorChange && !v.isColorTc(v.hand[3 - wild]) ? wild : 0;
}
int topColorAheadOfColorChange(const View& v, int wild) {
  return v.hand[wild].value == kColorChange && v.isColorTc(v.hand[3 - wild]) ? 3 - wild : 0;
}
int colorChangeOneWhenTwoMissesTop(const View& v) {
  return colorChangeWhenOtherMissesTop(v, 1);
}
int colorChangeTwoWhenOneMissesTop(const View& v) {
  return colorChangeWhenOtherMissesTop(v, 2);
}
int topColorTwoAheadOfColorChange(const View& v) {
  return topColorAheadOfColorChange(v, 1);
}
int topColorOneAheadOfColorChange(const View& v) {
  return topColorAheadOfColorChange(v, 2);
}

constexpr std::array<Rule, 12> kTwoCardRules{{
    {"5.1", replayOneAheadOfPlusFour},
    {"5.2", replayTwoAheadOfPlusFour},
    {"5.3", replayOneAheadOfPlusTwo},
    {"5.4", replayTwoAheadOfPlusTwo},
    {"5.5", keepPlusFourOneForLast},
    {"5.6", keepPlusFourTwoForLast},
    {"5.7", plusFourOneNotOnColorChange},
    {"5.8", plusFourTwoNotOnColorChange},
    {"5.9", colorChangeOneWhenTwoMissesTop},
    {"5.10", colorChangeTwoWhenOneMissesTop},
    {"5.11", topColorTwoAheadOfColorChange},
    {"5.12", topColorOneAheadOfColorChange},
}};

// --- Cards the rules against few cards look for -------------------------------------

int replayOfTopColor(const View& v) {
  return v.first([&](const Card& c) { return isReplayCard(c) && v.isColorTc(c); });
}

int plusTwoOfTopColor(const View& v) {
  return v.first([&](const Card& c) { return c.value == kPlusTwo && v.isColorTc(c); });
}

int firstPlusFour(const View& v) {
  return v.first([](const Card& c) { return c.value == kPlusFour; });
}

int firstColorChange(const View& v) {
  return v.first([](const Card& c) { return c.value == kColorChange; });
}

// A PlusFour, unless it would follow a ColorChange.
int plusFourNotOnColorChange(const View& v) {
  return v.tv != kColorChange ? firstPlusFour(v) : 0;
}

int sameValueOtherColor(const View& v) {
  // Wild cards count here too: a ColorChange on top carries the requested colour, so a black
  // ColorChange in the hand has the same value and another colour, and is found.
  return v.first([&](const Card& c) { return v.isValueTv(c) && !v.isColorTc(c); });
}

// --- The human holds one card -----------------------------------------------------

// A replay card of the top's value, or the other replay card of the top's
// colour on a replay card.
int replayOfTopValueOrItsPartner(const View& v) {
  return v.first([&](const Card& c) {
    if (!isReplayCard(c)) return false;
    return v.isValueTv(c) ||
           (c.value == CardValue::Stop && v.isColorTc(c) && v.tv == CardValue::SideChange) ||
           (c.value == CardValue::SideChange && v.isColorTc(c) && v.tv == CardValue::Stop);
  });
}

constexpr std::array<Rule, 5> kHumanHoldsOneRules{{
    {"6.1", plusFourNotOnColorChange},
    {"6.2", plusTwoOfTopColor},
    {"6.3", replayOfTopValueOrItsPartner},
    {"6.4", replayOfTopColor},
    {"6.5", firstColorChange},
}};

// --- The human holds few cards ------------------------------------------------------

int replayOfTopColorBackedByPlusFour(const View& v) {
  return firstPlusFour(v) != 0 ? replayOfTopColor(v) : 0;
}

int replayOfTopColorBackedByPlusTwo(const View& v) {
  return plusTwoOfTopColor(v) != 0 ? replayOfTopColor(v) : 0;
}

// Against two cards: a replay card of the top's colour, else one of the
// top's value, else a ColorChange.
int replayOrColorChangeAgainstTwoCards(const View& v) {
  if (v.h != 2) return 0;
  if (const int p = replayOfTopColor(v); p != 0) return p;
  if (const int p = v.first([&](const Card& c) { return isReplayCard(c) && v.isValueTv(c); });
      p != 0) {
    return p;
  }
  return firstColorChange(v);
}

constexpr std::array<Rule, 6> kFewCardsRules{{
    {"8.1", replayOfTopColorBackedByPlusFour},
    {"8.2", replayOfTopColorBackedByPlusTwo},
    {"8.3", plusFourNotOnColorChange},
    {"8.4", plusTwoOfTopColor},
    {"8.5", replayOrColorChangeAgainstTwoCards},
    {"8.6", sameValueOtherColor},
}};

// --- Three cards, all of the top's colour --------------------------------------------

int secondWhenFirstIsReplay(const View& v) {
  return isReplayCard(v.hand[1]) ? 2 : 0;
}
int firstWhenSecondIsReplay(const View& v) {
  return isReplayCard(v.hand[2]) ? 1 : 0;
}
int firstWhenThirdIsReplay(const View& v) {
  return isReplayCard(v.hand[3]) ? 1 : 0;
}

constexpr std::array<Rule, 3> kThreeCardsRules{{
    {"9.1", secondWhenFirstIsReplay},
    {"9.2", firstWhenSecondIsReplay},
    {"9.3", firstWhenThirdIsReplay},
}};

bool allOfTopColor(const View& v) {
  // With all three cards in the top's colour any of them may be laid, which lets the step 9 rules
  // pick by position alone and hold a replay card back. For example, a Stop at 1 makes 9.1 return
  // 2.
  return v.n == 3 && v.isColorTc(v.hand[1]) && v.isColorTc(v.hand[2]) && v.isColorTc(v.hand[3]);
}

// --- The general rules -------------------------------------------------------------------

// A card of the top's colour (value up to 11) whose value the hand holds
// twice is kept back; another card of the top's colour goes instead.
int keepTheTwin(const View& v) {
  // Keeping a pair and laying something else takes at least three cards.
  if (v.n < 3) return 0;
  for (int i = 1; i <= v.n; ++i) {
    const Card& c = v.hand[i];
    if (c.value > CardValue::SideChange || !v.isColorTc(c)) continue;
    bool twin = false;
    // The twin is matched by value alone and may have any colour. With 5 and 7 of the top's colour
    // and a 5 of another colour, the first 5 has a twin and the 7 is returned.
    for (int j = 1; j <= v.n && !twin; ++j) twin = j != i && v.hand[j].value == c.value;
    if (!twin) continue;
    for (int j = 1; j <= v.n; ++j) {
      if (j != i && v.isColorTc(v.hand[j])) return j;
    }
    // No other card has the top's colour, so no later i could pass the colour test either;
    // stopping here loses nothing.
    return 0;
  }
  return 0;
}

// Among the cards of the colour, from the first one with a value 1-11 on,
// the highest (the first of equal ones).
int highestOfColor(const View& v, auto ofColor) {
  // The range 1-11 applies to the starting card alone; the loop below compares without an upper
  // limit. Values 3, 9, 9 give the first 9, while a lone 0 gives no start and is left to later
  // rules.
  int d = v.first([&](const Card& c) { return ofColor(c) && c.value >= 1 && c.value <= 11; });
  if (d == 0) return 0;
  int best = d;
  for (int i = d + 1; i <= v.n; ++i) {
    if (ofColor(v.hand[i]) && v.hand[i].value > v.hand[best].value) best = i;
  }
  return best;
}

// The ColorChange tactic: at most one ColorChange by these rules between
// two cards of the human.
bool tacticFree(const View& v) {
  return !v.s.colorChangeTacticUsed;
}

int colorChangeTacticAgainstThreeCards(const View& v) {
  return v.h <= 3 && tacticFree(v) ? firstColorChange(v) : 0;
}

// A replay card of the top's colour or value, unless both hands are long.
int replayMatchingTheTop(const View& v) {
  if (v.n > 5 && v.h > 4) return 0;
  return v.first(
      [&](const Card& c) { return isReplayCard(c) && (v.isColorTc(c) || v.isValueTv(c)); });
}

int colorChangeTacticOnAColorChange(const View& v) {
  const bool applies = v.h <= 4 && v.n >= 3 && v.tv == kColorChange && tacticFree(v);
  return applies ? firstColorChange(v) : 0;
}

int replayOfTopColorFromFewCards(const View& v) {
  return v.n <= 4 ? replayOfTopColor(v) : 0;
}

int highestOfFavoriteTopColor(const View& v) {
  return highestOfColor(
      v, [&](const Card& c) { return c.color == v.s.favoriteColor && v.isColorTc(c); });
}

int highestOfTopColor(const View& v) {
  return highestOfColor(v, [&](const Card& c) { return v.isColorTc(c); });
}

int favoriteColorOfTopValue(const View& v) {
  return v.first([&](const Card& c) { return c.color == v.s.favoriteColor && v.isValueTv(c); });
}

int favoriteColorOfTopColor(const View& v) {
  return v.first([&](const Card& c) { return c.color == v.s.favoriteColor && v.isColorTc(c); });
}

int plusFourAgainstFourCards(const View& v) {
  return v.h <= 4 && v.tv != kColorChange ? firstPlusFour(v) : 0;
}

int plusTwoOfTopColorAgainstFourCards(const View& v) {
  return v.h <= 4 ? plusTwoOfTopColor(v) : 0;
}

int numberOfTopValue(const View& v) {
  return v.first([&](const Card& c) { return isNumberCard(c) && v.isValueTv(c); });
}

int numberOfTopColor(const View& v) {
  return v.first([&](const Card& c) { return isNumberCard(c) && v.isColorTc(c); });
}

int numberOfTopValueAgainstManyCards(const View& v) {
  return v.h >= 4 ? numberOfTopValue(v) : 0;
}

int numberOfTopColorAgainstManyCards(const View& v) {
  return v.h >= 4 ? numberOfTopColor(v) : 0;
}

// A ColorChange, PlusTwo or PlusFour.
constexpr bool isBlackOrPenaltyCard(const Card& c) {
  return c.value >= kColorChange;
}

int blackOrPenaltyOfTopValue(const View& v) {
  return v.first([&](const Card& c) { return isBlackOrPenaltyCard(c) && v.isValueTv(c); });
}

int numberOfTopColorFromFewCards(const View& v) {
  return v.n <= 4 ? numberOfTopColor(v) : 0;
}

int blackOrPenaltyOfTopColorFromFewCards(const View& v) {
  return v.n <= 4
             ? v.first([&](const Card& c) { return isBlackOrPenaltyCard(c) && v.isColorTc(c); })
             : 0;
}

int anyOfTopValue(const View& v) {
  return v.first([&](const Card& c) { return v.isValueTv(c); });
}

int plusTwoOfTopColorAgainstThreeCards(const View& v) {
  return v.h <= 3 ? plusTwoOfTopColor(v) : 0;
}

// The last resort: a ColorChange, or a PlusFour where one may follow and
// either hand is short.
int wildCardAsTheLastResort(const View& v) {
  const bool plusFourAllowed = v.tv != kColorChange && (v.h <= 4 || v.n <= 4);
  return v.first([&](const Card& c) {
    return c.value == kColorChange || (c.value == kPlusFour && plusFourAllowed);
  });
}

constexpr std::array<Rule, 21> kGeneralRules{{
    {"11.1", keepTheTwin},
    {"11.2", colorChangeTacticAgainstThreeCards},
    {"11.3", replayMatchingTheTop},
    {"11.4", colorChangeTacticOnAColorChange},
    {"11.5", replayOfTopColorFromFewCards},
    {"11.6", highestOfFavoriteTopColor},
    {"11.7", highestOfTopColor},
    {"11.8", favoriteColorOfTopValue},
    {"11.9", favoriteColorOfTopColor},
    {"11.10", sameValueOtherColor},
    {"11.11", plusFourAgainstFourCards},
    {"11.12", plusTwoOfTopColorAgainstFourCards},
    {"11.13", numberOfTopValueAgainstManyCards},
    {"11.14", numberOfTopColorAgainstManyCards},
    {"11.15", numberOfTopValue},
    {"11.16", blackOrPenaltyOfTopValue},
    {"11.17", numberOfTopColorFromFewCards},
    {"11.18", blackOrPenaltyOfTopColorFromFewCards},
    {"11.19", anyOfTopValue},
    {"11.20", plusTwoOfTopColorAgainstThreeCards},
    {"11.21", wildCardAsTheLastResort},
}};

// Whether the rule that picked is one of the ColorChange tactic.
bool usesColorChangeTactic(int (*pick)(const View&)) {
  return pick == colorChangeTacticAgainstThreeCards || pick == colorChangeTacticOnAColorChange;
}

// The chain planners.
std::optional<Selection> plannedChain(Game& g, const Opponent& o) {
  GameState& s = g.s;
  if (s.compCount >= kFullChainMinCards && s.compCount <= kFullChainMaxCards) {
    if (const int p = planFullChain(g, o); p != 0)
      return Selection{SelectOutcome::Selected, "2", p};
  }
  // The flag follows a selection of this planner, which left at most 22
  // cards; a position given from outside may claim it with more.
  if (s.chainInProgress && s.compCount <= kReplayChainMaxCards) {
    if (const int p = planReplayChain(g, o.show); p != 0) {
      return Selection{SelectOutcome::Selected, "3", p};
    }
  }
  return std::nullopt;
}

// The end of a hand, and the human's last card.
std::optional<Selection> shortHands(Game& g) {
  GameState& s = g.s;
  const View v(s);
  if (v.n == 1 && lastCardRule(v) != 0) return selected({"4", 1});
  if (v.n == 2 && v.h >= 2) {
    if (const auto pick = firstPick(kTwoCardRules, v)) return selected(*pick);
  }
  if (v.h != 1) return std::nullopt;
  if (v.n >= 2) {
    if (const auto pick = firstPick(kHumanHoldsOneRules, v)) return selected(*pick);
  }
  // While the human holds one card the computer draws before it lays a card
  // of the top's value in another colour.
  if (!s.compHasDrawn) return Selection{SelectOutcome::DrawAndRestart, "6"};
  if (v.n >= 2) {
    if (const int p = sameValueOtherColor(v); p != 0) return selected({"6.6", p});
  }
  return std::nullopt;
}

// The tactics, and the rules against few cards and of three cards.
std::optional<Selection> tacticsAndFewCards(Game& g, const Opponent& o) {
  GameState& s = g.s;
  if (s.compCount <= 6) replayTactic(g, o.show);
  if (s.compCount <= 5 && s.humanCount >= 4) {
    if (const int p = favoriteNumberTactic(g, o.show); p != 0) {
      return Selection{SelectOutcome::Selected, "7.2", p};
    }
  }
  const View v(s);
  if (v.h <= 3 && v.n >= 2) {
    if (const auto pick = firstPick(kFewCardsRules, v)) return selected(*pick);
  }
  if (allOfTopColor(v)) {
    if (const auto pick = firstPick(kThreeCardsRules, v)) return selected(*pick);
  }
  return std::nullopt;
}

// The replay chain, else the general rules.
Selection replayChainOrGeneralRules(Game& g, const Opponent& o) {
  GameState& s = g.s;
  if (s.compCount >= kReplayChainMinCards && s.compCount <= kReplayChainMaxCards) {
    drawCompHand(g, o.show);
    if (const int p = planReplayChain(g, o.show); p != 0) return {SelectOutcome::Selected, "10", p};
  }
  const View v(s);
  const auto pick = firstPick(kGeneralRules, v);
  if (!pick) return {};
  if (usesColorChangeTactic(pick->pickedBy)) s.colorChangeTacticUsed = true;
  return selected(*pick);
}

}  // namespace

Selection selectCard(Game& g, const Opponent& o) {
  // Both calls must precede the stages: the planners depend on the hand's order, and the general
  // rules read favoriteColor.
  drawCompHand(g, o.show);
  findFavoriteColor(g);
  if (auto chain = plannedChain(g, o)) return *chain;
  if (auto decided = shortHands(g)) return *decided;
  if (auto decided = tacticsAndFewCards(g, o)) return *decided;
  return replayChainOrGeneralRules(g, o);
}

}  // namespace zok
