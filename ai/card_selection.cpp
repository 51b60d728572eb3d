/*
 * Chooses the computer's card by trying ordered stages on the position, each ending the search as
 * soon as it has an answer. selectCard sorts the hand and refreshes the favourite colour, then
 * asks the chain planners, the short-hand rules, the tactics with the few-card rules, and finally
 * the general rules. Rule functions only read a View and return a 1-based hand position, 0 meaning
 * no card; the stage functions write chosenCard and choiceMade into the shared GameState. Planners
 * and tactics may reorder the hand, so the stages build their View after them.
 */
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

// A rule of a list: which card it selects on the position (0: none).
struct Rule {
  std::string_view name;
  // A plain function pointer keeps the tables constexpr, so a rule's lambda cannot capture
  // anything; all it needs must come through the View.
  int (*pick)(const View&);
};

// The first rule of the list that selects, with the card.
struct Pick {
  std::string_view rule;
  int card;
};
template <std::size_t N>
std::optional<Pick> firstPick(const std::array<Rule, N>& rules, const View& v) {
  // Array order is priority: moving a rule changes which card is played whenever two rules match.
  for (const Rule& rule : rules) {
    if (const int p = rule.pick(v); p != 0) return Pick{rule.name, p};
  }
  return std::nullopt;
}

Selection selected(GameState& s, Pick pick) {
  // The position is stored as it is, so the hand must keep its order from here until the card is
  // laid.
  s.chosenCard = static_cast<std::int16_t>(pick.card);
  s.choiceMade = 1;
  return {SelectOutcome::Selected, pick.rule};
}

// --- Step 4: the last card ---------------------------------------------------

int lastCardRule(const View& v) {
  const Card& c = v.hand[1];
  // A match in colour or value is enough, and a ColorChange fits on anything. A PlusFour on a
  // ColorChange of another colour gives 0, and the search goes on to the later steps.
  const bool fits = v.isColorTc(c) || v.isValueTv(c) ||
                    (c.value == kPlusFour && v.tv != kColorChange) || c.value == kColorChange;
  return fits ? 1 : 0;
}

// --- Step 5: two cards ----------------------------------------------------------

// a = card 1, b = card 2.
constexpr std::array<Rule, 12> kTwoCardRules{{
    {"5.1",
     [](const View& v) {
       // The replay card goes first and the PlusFour is kept for the move after it. The mirrored
       // rule 5.2 is needed because a failed whole-hand planner may have rotated the hand, so
       // either card can stand first.
       const Card &a = v.hand[1], &b = v.hand[2];
       return v.isColorTc(a) && isReplayCard(a) && b.value == kPlusFour ? 1 : 0;
     }},
    {"5.2",
     [](const View& v) {
       const Card &a = v.hand[1], &b = v.hand[2];
       return v.isColorTc(b) && isReplayCard(b) && a.value == kPlusFour ? 2 : 0;
     }},
    {"5.3",
     [](const View& v) {
       const Card &a = v.hand[1], &b = v.hand[2];
       return v.isColorTc(a) && isReplayCard(a) && b.value == kPlusTwo ? 1 : 0;
     }},
    {"5.4",
     [](const View& v) {
       const Card &a = v.hand[1], &b = v.hand[2];
       return v.isColorTc(b) && isReplayCard(b) && a.value == kPlusTwo ? 2 : 0;
     }},
    {"5.5",
     [](const View& v) {
       // Tried before 5.7, so a PlusFour is held back while the other card can be laid by colour;
       // 5.7 then lays it when that card does not match.
       const Card &a = v.hand[1], &b = v.hand[2];
       return a.value == kPlusFour && v.isColorTc(b) && b.value != kColorChange ? 2 : 0;
     }},
    {"5.6",
     [](const View& v) {
       const Card &a = v.hand[1], &b = v.hand[2];
       return b.value == kPlusFour && v.isColorTc(a) && a.value != kColorChange ? 1 : 0;
     }},
    {"5.7",
     [](const View& v) { return v.hand[1].value == kPlusFour && v.tv != kColorChange ? 1 : 0; }},
    {"5.8",
     [](const View& v) { return v.hand[2].value == kPlusFour && v.tv != kColorChange ? 2 : 0; }},
    {"5.9",
     [](const View& v) {
       // Rules 5.9 to 5.12 split on whether the other card has the top's colour: if not, the
       // ColorChange goes, otherwise the coloured card goes and the ColorChange stays. A two-card
       // hand with a ColorChange therefore always gets a card from this list.
       return v.hand[1].value == kColorChange && !v.isColorTc(v.hand[2]) ? 1 : 0;
     }},
    {"5.10",
     [](const View& v) {
       return v.hand[2].value == kColorChange && !v.isColorTc(v.hand[1]) ? 2 : 0;
     }},
    {"5.11",
     [](const View& v) {
       return v.hand[1].value == kColorChange && v.isColorTc(v.hand[2]) ? 2 : 0;
     }},
    {"5.12",
     [](const View& v) {
       return v.hand[2].value == kColorChange && v.isColorTc(v.hand[1]) ? 1 : 0;
     }},
}};

// --- Cards the rules of steps 6 and 8 look for ----------------------------------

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

// --- Step 6: the human holds one card ---------------------------------------------

constexpr std::array<Rule, 5> kHumanHoldsOneRules{{
    {"6.1", plusFourNotOnColorChange},
    {"6.2", plusTwoOfTopColor},
    {"6.3",
     [](const View& v) {
       // A replay card of the top's value, or the other replay card of the
       // top's colour on a replay card.
       return v.first([&](const Card& c) {
         if (!isReplayCard(c)) return false;
         // With a SideChange on top this takes a SideChange of any colour or a Stop of the top's
         // colour, whichever stands first in the hand.
         return v.isValueTv(c) ||
                (c.value == CardValue::Stop && v.isColorTc(c) && v.tv == CardValue::SideChange) ||
                (c.value == CardValue::SideChange && v.isColorTc(c) && v.tv == CardValue::Stop);
       });
     }},
    {"6.4", replayOfTopColor},
    {"6.5", firstColorChange},
}};

int sameValueOtherColor(const View& v) {
  // Wild cards count here too: a ColorChange on top carries the requested colour, so a black
  // ColorChange in the hand has the same value and another colour, and is found.
  return v.first([&](const Card& c) { return v.isValueTv(c) && !v.isColorTc(c); });
}

// --- Step 8: the human holds few cards ----------------------------------------------

constexpr std::array<Rule, 6> kFewCardsRules{{
    {"8.1", [](const View& v) { return firstPlusFour(v) != 0 ? replayOfTopColor(v) : 0; }},
    {"8.2", [](const View& v) { return plusTwoOfTopColor(v) != 0 ? replayOfTopColor(v) : 0; }},
    {"8.3", plusFourNotOnColorChange},
    {"8.4", plusTwoOfTopColor},
    {"8.5",
     [](const View& v) {
       // Exactly two cards, not at most two: with h at 3 or 1 the list goes straight on to 8.6.
       // The three searches below run in order of preference, so a ColorChange is spent last.
       if (v.h != 2) return 0;
       if (const int p = replayOfTopColor(v); p != 0) return p;
       if (const int p = v.first([&](const Card& c) { return isReplayCard(c) && v.isValueTv(c); });
           p != 0) {
         return p;
       }
       return firstColorChange(v);
     }},
    {"8.6", sameValueOtherColor},
}};

// --- Step 9: three cards of the top's colour -------------------------------------------

constexpr std::array<Rule, 3> kThreeCardsRules{{
    {"9.1", [](const View& v) { return isReplayCard(v.hand[1]) ? 2 : 0; }},
    {"9.2", [](const View& v) { return isReplayCard(v.hand[2]) ? 1 : 0; }},
    {"9.3", [](const View& v) { return isReplayCard(v.hand[3]) ? 1 : 0; }},
}};

bool allOfTopColor(const View& v) {
  // With all three cards in the top's colour any of them may be laid, which lets the step 9 rules
  // pick by position alone and hold a replay card back. For example, a Stop at 1 makes 9.1 return
  // 2.
  return v.n == 3 && v.isColorTc(v.hand[1]) && v.isColorTc(v.hand[2]) && v.isColorTc(v.hand[3]);
}

// --- Step 11: the general rules ---------------------------------------------------------

// 11.1: a card of the top's colour (value up to 11) whose value the hand
// holds twice is kept back; another card of the top's colour goes instead.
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

// 11.6 and 11.7: among the cards of the colour, from the first one with a
// value 1-11 on, the highest (the first of equal ones).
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

bool tacticFree(const View& v) {
  // Shared by 11.2 and 11.4, so using either one blocks both; nothing in the selection resets the
  // flag.
  return v.s.colorChangeTacticUsed == 0;
}

constexpr std::array<Rule, 21> kGeneralRules{{
    {"11.1", keepTheTwin},
    {"11.2", [](const View& v) { return v.h <= 3 && tacticFree(v) ? firstColorChange(v) : 0; }},
    {"11.3",
     [](const View& v) {
       // Skipped only when both hands are large: 6 cards against 5 returns 0, 6 against 4 still
       // searches.
       if (v.n > 5 && v.h > 4) return 0;
       return v.first(
           [&](const Card& c) { return isReplayCard(c) && (v.isColorTc(c) || v.isValueTv(c)); });
     }},
    {"11.4",
     [](const View& v) {
       // For h up to 3, 11.2 has already made the same search under the same flag, so this rule
       // decides at h == 4.
       const bool applies = v.h <= 4 && v.n >= 3 && v.tv == kColorChange && tacticFree(v);
       return applies ? firstColorChange(v) : 0;
     }},
    {"11.5", [](const View& v) { return v.n <= 4 ? replayOfTopColor(v) : 0; }},
    {"11.6",
     [](const View& v) {
       // Both tests can hold only when the top already has the favourite colour; otherwise this
       // finds nothing and 11.7 searches the top's colour.
       return highestOfColor(
           v, [&](const Card& c) { return c.color == v.s.favoriteColor && v.isColorTc(c); });
     }},
    {"11.7",
     [](const View& v) {
       return highestOfColor(v, [&](const Card& c) { return v.isColorTc(c); });
     }},
    {"11.8",
     [](const View& v) {
       return v.first(
           [&](const Card& c) { return c.color == v.s.favoriteColor && v.isValueTv(c); });
     }},
    {"11.9",
     [](const View& v) {
       return v.first(
           [&](const Card& c) { return c.color == v.s.favoriteColor && v.isColorTc(c); });
     }},
    {"11.10", sameValueOtherColor},
    {"11.11",
     [](const View& v) { return v.h <= 4 && v.tv != kColorChange ? firstPlusFour(v) : 0; }},
    {"11.12", [](const View& v) { return v.h <= 4 ? plusTwoOfTopColor(v) : 0; }},
    {"11.13",
     [](const View& v) {
       return v.h >= 4 ? v.first([&](const Card& c) { return isNumberCard(c) && v.isValueTv(c); })
                       : 0;
     }},
    {"11.14",
     [](const View& v) {
       // 11.7 has already taken any card of the top's colour from 1 to 11, so the number card
       // found here is a 0. The same holds for 11.17.
       return v.h >= 4 ? v.first([&](const Card& c) { return isNumberCard(c) && v.isColorTc(c); })
                       : 0;
     }},
    {"11.15",
     [](const View& v) {
       return v.first([&](const Card& c) { return isNumberCard(c) && v.isValueTv(c); });
     }},
    {"11.16",
     [](const View& v) {
       return v.first([&](const Card& c) { return c.value >= kColorChange && v.isValueTv(c); });
     }},
    {"11.17",
     [](const View& v) {
       return v.n <= 4 ? v.first([&](const Card& c) { return isNumberCard(c) && v.isColorTc(c); })
                       : 0;
     }},
    {"11.18",
     [](const View& v) {
       return v.n <= 4 ? v.first([&](const Card& c) {
         return c.value >= kColorChange && v.isColorTc(c);
       })
                       : 0;
     }},
    {"11.19", [](const View& v) { return v.first([&](const Card& c) { return v.isValueTv(c); }); }},
    {"11.20", [](const View& v) { return v.h <= 3 ? plusTwoOfTopColor(v) : 0; }},
    {"11.21",
     [](const View& v) {
       // At 6 cards against 5 a PlusFour is passed over even if it stands first, and the search
       // goes on to a ColorChange behind it.
       const bool plusFourAllowed = v.tv != kColorChange && (v.h <= 4 || v.n <= 4);
       return v.first([&](const Card& c) {
         return c.value == kColorChange || (c.value == kPlusFour && plusFourAllowed);
       });
     }},
}};

void clearChoice(GameState& s) {
  s.chosenCard = 0;
  s.choiceMade = 0;
}

// Steps 2 and 3: the planners.
std::optional<Selection> plannedChain(Game& g, const Opponent& o) {
  GameState& s = g.s;
  // The count test must come first, because planFullChain asserts that range. When it fails it
  // leaves the hand in a new order.
  if (s.compCount >= kFullChainMinCards && s.compCount <= kFullChainMaxCards &&
      planFullChain(g, o)) {
    // The planner has already written chosenCard and choiceMade, so only the rule's name is added.
    return Selection{SelectOutcome::Selected, "2"};
  }
  // The flag follows a selection of this planner, which left at most 22
  // cards; a position given from outside may claim it with more.
  if (s.chainInProgress == 1 && s.compCount <= kReplayChainMaxCards && planReplayChain(g, o.show)) {
    return Selection{SelectOutcome::Selected, "3"};
  }
  return std::nullopt;
}

// Steps 4 to 6: the end of a hand, and the human's last card.
std::optional<Selection> shortHands(Game& g) {
  GameState& s = g.s;
  const View v(s);
  if (v.n == 1 && lastCardRule(v) != 0) return selected(s, {"4", 1});
  // Against a human with one card this list is skipped, and step 6 decides instead.
  if (v.n == 2 && v.h >= 2) {
    if (const auto pick = firstPick(kTwoCardRules, v)) return selected(s, *pick);
  }
  if (v.h != 1) return std::nullopt;
  if (v.n >= 2) {
    if (const auto pick = firstPick(kHumanHoldsOneRules, v)) return selected(s, *pick);
  }
  // While the human holds one card the computer draws before it lays a card
  // of the top's value in another colour.
  if (s.compHasDrawn == 0) return Selection{SelectOutcome::DrawAndRestart, "6"};
  // Reached only when compHasDrawn is set, so a move restarted after the draw does not ask for
  // another one. If 6.6 finds nothing either, the later steps still run.
  if (v.n >= 2) {
    if (const int p = sameValueOtherColor(v); p != 0) return selected(s, {"6.6", p});
  }
  return std::nullopt;
}

// Steps 7 to 9.
std::optional<Selection> tacticsAndFewCards(Game& g, const Opponent& o) {
  GameState& s = g.s;
  clearChoice(s);
  // Selects nothing; it moves the replay cards forward, which settles the positions that the View
  // below reads.
  if (s.compCount <= 6) replayTactic(g, o.show);
  // Even when it returns false this has redrawn the hand and recomputed the favourite colour. Its
  // h >= 4 excludes the few-card rules, which need h <= 3.
  if (s.compCount <= 5 && s.humanCount >= 4 && favoriteNumberTactic(g, o.show)) {
    return Selection{SelectOutcome::Selected, "7.2"};
  }
  const View v(s);
  if (v.h <= 3 && v.n >= 2) {
    if (const auto pick = firstPick(kFewCardsRules, v)) return selected(s, *pick);
  }
  if (allOfTopColor(v)) {
    if (const auto pick = firstPick(kThreeCardsRules, v)) return selected(s, *pick);
  }
  return std::nullopt;
}

// Steps 10 and 11.
Selection replayChainOrGeneralRules(Game& g, const Opponent& o) {
  GameState& s = g.s;
  if (s.compCount >= kReplayChainMinCards && s.compCount <= kReplayChainMaxCards) {
    // Replay cards go to the front before planning, because the planner scans in hand order and
    // that order decides which chains it finds. Success sets chainInProgress, which lets step 3
    // continue the chain on the next call.
    drawCompHand(g, o.show);
    if (planReplayChain(g, o.show)) return {SelectOutcome::Selected, "10"};
  }
  clearChoice(s);
  const View v(s);
  const auto pick = firstPick(kGeneralRules, v);
  if (!pick) return {};
  // The test is by rule name, so renaming these table entries would stop the flag from being set.
  // A ColorChange laid by 11.21 does not use up the tactic.
  if (pick->rule == "11.2" || pick->rule == "11.4") s.colorChangeTacticUsed = 1;
  return selected(s, *pick);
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
