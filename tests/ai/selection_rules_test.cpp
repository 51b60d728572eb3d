// The selection rules as a table of positions, put through the code zok-ai
// runs: one JSON line in, the answer line out.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tools/zok_ai/positions.hpp"

namespace zok {
namespace {

using nlohmann::json;

struct RuleCase {
  const char* name;
  const char* position;  // a zok-ai input line
  json card;             // the expected "card": a position, "draw" or null
  json rule;             // the expected "rule"
  json selected;         // the expected "selected" card
};

// Colours: 1 red, 2 yellow, 3 green, 4 blue, 5 and 6 the black wild cards.
// Values: 10 Stop, 11 SideChange, 12 ColorChange, 13 PlusTwo, 14 PlusFour.
const RuleCase kCases[] = {
    // Step 2. With rounds given, the answer is the same every time.
    {"WholeHandChainCompletedByColour",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[10, 1], [10, 4], [7, 4]], "rounds": 7})",
     1,
     "2",
     {10, 1}},
    {"WholeHandChainCompletedByAWildCard",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[10, 1], [11, 1], [14, 6]], "rounds": 7})",
     1,
     "2",
     {10, 1}},
    // A red Stop then a PlusFour looks like a case of 5.1, but the whole-hand
    // planner selects the Stop first (its PlusFour completes by rule C).
    {"StopBeforePlusFourIsAWholeHandChain",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[10, 1], [14, 6]], "rounds": 5})",
     1,
     "2",
     {10, 1}},
    // Step 3: the chain from an earlier move goes on.
    {"ContinuedChain",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[10, 1], [10, 4], [2, 3]], "chainInProgress": 1, "rounds": 7})",
     2,
     "3",
     {10, 1}},
    // Step 4.
    {"LastCardOfTheTopValue",
     R"({"top": [5, 3], "humanCount": 5, "hand": [[5, 1]]})",
     1,
     "4",
     {5, 1}},
    {"LastCardAColorChangeOnAnything",
     R"({"top": [12, 2], "humanCount": 5, "hand": [[12, 5]]})",
     1,
     "4",
     {12, 5}},
    // A last PlusFour on a ColorChange: 11.21 refuses it too (the move then
    // draws); against a human with one card step 6 draws at once.
    {"LastPlusFourOnAColorChangeIsRefused",
     R"({"top": [12, 2], "requested": 2, "humanCount": 5, "hand": [[14, 6]]})", nullptr, nullptr,
     nullptr},
    {"LastPlusFourOnAColorChangeAgainstOneCardDraws",
     R"({"top": [12, 2], "requested": 2, "humanCount": 1, "hand": [[14, 6]]})", "draw", "6",
     nullptr},
    // Step 5. A replay card of the top's colour beside a PlusFour always
    // completes a whole-hand chain (rule C takes the PlusFour), so 5.1 is
    // reached only when the planner makes no rounds, which zok-ai can ask for.
    // (5.2, the replay card second beside a PlusFour, is never reached: the
    // preparation puts the replay card first, and a planner that could swap
    // the two completes the chain instead.)
    {"TwoCardsStopBeforePlusFourWithoutPlannerRounds",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[10, 1], [14, 6]], "rounds": 0})",
     1,
     "5.1",
     {10, 1}},
    // A PlusTwo of another colour does not complete the chain of the Stop.
    // With n = 2 each round swaps the two cards: six rounds keep the order,
    // five turn it round.
    {"TwoCardsStopBeforeAPlusTwo",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[10, 1], [13, 4]], "rounds": 6})",
     1,
     "5.3",
     {10, 1}},
    {"TwoCardsPlusTwoBeforeAStop",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[10, 1], [13, 4]], "rounds": 5})",
     2,
     "5.4",
     {10, 1}},
    {"TwoCardsPlusFourKeptBehindACardOfTheColour",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[14, 6], [7, 1]], "rounds": 6})",
     2,
     "5.5",
     {7, 1}},
    {"TwoCardsCardOfTheColourBeforeThePlusFour",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[7, 1], [14, 6]], "rounds": 6})",
     1,
     "5.6",
     {7, 1}},
    {"TwoCardsPlusFourFirst",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[14, 6], [7, 4]], "rounds": 6})",
     1,
     "5.7",
     {14, 6}},
    {"TwoCardsPlusFourSecond",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[7, 4], [14, 6]], "rounds": 6})",
     2,
     "5.8",
     {14, 6}},
    {"TwoCardsColorChangeBesideAnotherColour",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[12, 5], [7, 4]], "rounds": 6})",
     1,
     "5.9",
     {12, 5}},
    {"TwoCardsColorChangeSecondBesideAnotherColour",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[7, 4], [12, 5]], "rounds": 6})",
     2,
     "5.10",
     {12, 5}},
    {"TwoCardsColorChangeKeptBehindTheColour",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[12, 5], [7, 1]], "rounds": 6})",
     2,
     "5.11",
     {7, 1}},
    // Step 6: the human holds one card. Three cards: the planner's rounds
    // reorder them, the rule picks the card wherever it ends up.
    {"HumanHoldsOnePlusFour",
     R"({"top": [4, 1], "humanCount": 1, "hand": [[7, 4], [14, 6], [2, 3]], "rounds": 7})",
     1,
     "6.1",
     {14, 6}},
    {"HumanHoldsOnePlusTwoOfTheColour",
     R"({"top": [4, 1], "humanCount": 1, "hand": [[7, 4], [13, 1], [2, 3]], "rounds": 7})",
     1,
     "6.2",
     {13, 1}},
    {"HumanHoldsOneTheOtherReplayCardOfTheColour",
     R"({"top": [10, 1], "humanCount": 1, "hand": [[7, 4], [11, 1], [12, 5], [2, 3], [3, 2], [4, 2], [5, 2], [6, 2], [8, 2]]})",
     1,
     "6.3",
     {11, 1}},
    {"HumanHoldsOneColorChange",
     R"({"top": [4, 1], "humanCount": 1, "hand": [[7, 4], [12, 5], [2, 3]], "rounds": 7})",
     1,
     "6.5",
     {12, 5}},
    // Nothing of 6.1-6.5 applies, a blue 7 on a red 7. The
    // computer draws first; having drawn, it lays the blue 7.
    {"HumanHoldsOneDrawBeforeTheOtherColour",
     R"({"top": [7, 1], "humanCount": 1, "hand": [[7, 4], [2, 2], [8, 3]], "rounds": 7})", "draw",
     "6", nullptr},
    {"HumanHoldsOneOtherColourAfterTheDraw",
     R"({"top": [7, 1], "humanCount": 1, "hand": [[7, 4], [2, 2], [8, 3]], "compHasDrawn": 1, "rounds": 7})",
     2,
     "6.6",
     {7, 4}},
    // Step 7.2: a case that looks like one of 11.1 (red 5, blue 5, red 8 on a
    // red 3 against six cards) is decided here already.
    {"FavouriteNumberTacticFirst",
     R"({"top": [3, 1], "humanCount": 6, "hand": [[5, 1], [5, 4], [8, 1]], "rounds": 7})",
     2,
     "7.2",
     {5, 1}},
    // Step 8: the human holds few cards (nine cards keep the whole-hand
    // planner out).
    {"FewCardsReplayCardBesideAPlusFour",
     R"({"top": [4, 1], "humanCount": 3, "hand": [[10, 1], [14, 6], [2, 3], [3, 3], [5, 3], [6, 3], [8, 3], [9, 3], [1, 3]]})",
     1,
     "8.1",
     {10, 1}},
    {"FewCardsReplayCardBesideAPlusTwoOfTheColour",
     R"({"top": [4, 1], "humanCount": 3, "hand": [[10, 1], [13, 1], [2, 3], [3, 3], [5, 3], [6, 3], [8, 3], [9, 3], [1, 3]]})",
     1,
     "8.2",
     {10, 1}},
    {"FewCardsPlusFour",
     R"({"top": [4, 1], "humanCount": 3, "hand": [[2, 3], [14, 6], [3, 3], [5, 3], [6, 3], [8, 3], [9, 3], [1, 3], [2, 2]]})",
     2,
     "8.3",
     {14, 6}},
    {"FewCardsPlusTwoOfTheColour",
     R"({"top": [4, 1], "humanCount": 3, "hand": [[2, 3], [13, 1], [3, 3], [5, 3], [6, 3], [8, 3], [9, 3], [1, 3], [2, 2]]})",
     2,
     "8.4",
     {13, 1}},
    {"FewCardsTwoLeftReplayOfTheValue",
     R"({"top": [10, 1], "humanCount": 2, "hand": [[2, 3], [3, 3], [5, 3], [6, 3], [10, 4], [8, 3], [9, 3], [1, 3], [2, 2]]})",
     1,
     "8.5",
     {10, 4}},
    {"FewCardsSameValueOtherColour",
     R"({"top": [4, 1], "humanCount": 3, "hand": [[2, 3], [3, 3], [5, 3], [6, 3], [8, 3], [9, 3], [1, 3], [4, 2], [2, 2]]})",
     8,
     "8.6",
     {4, 2}},
    // Step 9: after the replay tactic the Stop leads the three red cards.
    {"ThreeCardsOfTheColourKeepTheStopForLast",
     R"({"top": [4, 1], "humanCount": 3, "hand": [[5, 1], [10, 1], [7, 1]], "rounds": 7})",
     2,
     "9.1",
     {5, 1}},
    // Step 10: two Stops are no whole-hand chain (the
    // second is taken by rule A), but a chain of two.
    {"ReplayChainOfTwoStops",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[10, 1], [10, 4]], "rounds": 6})",
     1,
     "10",
     {10, 1}},
    // Two chains of two: the later start wins.
    {"ReplayChainsOfEqualLengthTakeTheLaterStart",
     R"({"top": [4, 1], "humanCount": 5, "hand": [[10, 1], [11, 1], [9, 4], [3, 2], [6, 3], [2, 4], [8, 2], [1, 3], [5, 4]]})",
     2,
     "10",
     {11, 1}},
    // Step 11. Nine cards keep the whole-hand planner and the tactics out (they
    // run on up to 8, 6 and 5 cards), a human with four or more keeps step 8 out;
    // so the red 5 beside a blue 5 is kept back and the red 8 goes (11.1).
    {"TwinOfTheTopColourKeptBack",
     R"({"top": [3, 1], "humanCount": 6, "hand": [[5, 1], [5, 4], [8, 1], [2, 4], [9, 4], [1, 3], [6, 2], [7, 4], [4, 4]]})",
     3,
     "11.1",
     {8, 1}},
    {"ColorChangeTacticAgainstFewCards",
     R"({"top": [4, 1], "humanCount": 3, "hand": [[12, 5], [2, 4], [5, 3], [6, 2], [8, 4], [9, 3], [1, 2], [3, 4], [6, 3]]})",
     1,
     "11.2",
     {12, 5}},
    // The tactic used once already: only the last rule lays the ColorChange.
    {"ColorChangeTacticOnlyOnce",
     R"({"top": [4, 1], "humanCount": 3, "hand": [[12, 5], [2, 4], [5, 3], [6, 2], [8, 4], [9, 3], [1, 2], [3, 4], [6, 3]], "colorChangeTacticUsed": 1})",
     1,
     "11.21",
     {12, 5}},
    {"ReplayCardOfTheColourWithoutAFollower",
     R"({"top": [4, 1], "humanCount": 4, "hand": [[10, 1], [2, 4], [5, 3], [6, 2], [8, 4], [9, 3], [1, 2], [3, 4], [6, 3]]})",
     1,
     "11.3",
     {10, 1}},
    {"ColorChangeOnAColorChange",
     R"({"top": [12, 2], "requested": 2, "humanCount": 4, "hand": [[12, 5], [2, 4], [5, 3], [6, 4], [8, 4], [9, 3], [1, 3], [3, 4], [6, 3]]})",
     1,
     "11.4",
     {12, 5}},
    // 11.6 with favourite colour = top colour = red.
    {"HighestOfTheFavouriteColourCountsThePlusTwo",
     R"({"top": [3, 1], "humanCount": 5, "hand": [[0, 1], [5, 1], [13, 1], [7, 1], [1, 4], [2, 3], [4, 2], [6, 4], [8, 3]]})",
     3,
     "11.6",
     {13, 1}},
    {"HighestOfTheFavouriteColourFromItsFirstCardOfOneToEleven",
     R"({"top": [3, 1], "humanCount": 5, "hand": [[13, 1], [5, 1], [7, 1], [0, 1], [1, 4], [2, 3], [4, 2], [6, 4], [8, 3]]})",
     3,
     "11.6",
     {7, 1}},
    {"HighestOfTheTopColour",
     R"({"top": [3, 1], "humanCount": 5, "hand": [[5, 1], [7, 1], [1, 4], [2, 4], [4, 4], [6, 4], [8, 3], [9, 3], [0, 3]]})",
     2,
     "11.7",
     {7, 1}},
    {"SameValueOtherColour",
     R"({"top": [3, 1], "humanCount": 5, "hand": [[1, 4], [3, 4], [2, 4], [4, 4], [6, 4], [8, 3], [9, 3], [0, 3], [5, 2]]})",
     2,
     "11.8",
     {3, 4}},
    {"PlusTwoOfTheColourAgainstFourCards",
     R"({"top": [3, 1], "humanCount": 4, "hand": [[1, 4], [2, 4], [13, 1], [6, 4], [8, 3], [9, 3], [0, 3], [5, 2], [7, 2]]})",
     3,
     "11.12",
     {13, 1}},
    {"ZeroOfTheColour",
     R"({"top": [3, 1], "humanCount": 5, "hand": [[1, 4], [2, 4], [0, 1], [6, 4], [8, 3], [9, 3], [0, 3], [5, 2], [7, 2]]})",
     3,
     "11.14",
     {0, 1}},
    {"NothingFits",
     R"({"top": [3, 1], "humanCount": 5, "hand": [[1, 4], [2, 4], [4, 4], [6, 4], [8, 3], [9, 3], [0, 3], [5, 2], [7, 2]]})",
     nullptr, nullptr, nullptr},
};

void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.name;
}

class SelectionRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SelectionRules, SelectTheCardOfTheRule) {
  const RuleCase& c = GetParam();
  PositionAnswerer answerer;
  bool bad = false;
  const json answer = json::parse(answerer.answer(c.position, bad));
  ASSERT_FALSE(bad) << answer.dump();
  EXPECT_EQ(answer["rule"], c.rule) << answer.dump();
  EXPECT_EQ(answer["card"], c.card) << answer.dump();
  EXPECT_EQ(answer["selected"], c.selected) << answer.dump();
  if (answer["card"].is_number_integer()) {
    EXPECT_EQ(answer["hand"][answer["card"].get<int>() - 1], answer["selected"]);
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, SelectionRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zok
