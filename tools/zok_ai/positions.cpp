/*
 * Answers one line of JSON with one line of JSON: readPosition checks the text and builds a
 * Position, setUp loads it into the game state, selectCard chooses, and answerOf reports from the
 * state it leaves behind. The readers throw BadLine at the first problem, and answer turns that
 * into an error object before the game is touched. One Game serves all lines of a
 * PositionAnswerer, so setUp has to reset its state each time.
 */
#include "tools/zok_ai/positions.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <vector>

#include "ai/card_selection.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "platform/platform.hpp"

namespace zok {
namespace {

using nlohmann::json;

constexpr int kMaxRounds = 1000;

// What a line says, checked.
struct Position {
  Card top;
  std::int16_t requested = 0;
  std::int16_t humanCount = 0;
  std::vector<Card> hand;
  std::int16_t compHasDrawn = 0;
  std::int16_t chainInProgress = 0;
  std::int16_t colorChangeTacticUsed = 0;
  // Handed to selectCard through FixedRounds, so the same line does not depend on any timing.
  int rounds = 0;
};

// A line that is not a valid position: what is wrong with it.
struct BadLine {
  std::string what;
};

// The picture the card tables give the card (black cards as dealt: the
// pictures of the red group).
std::int16_t pictureOf(std::int16_t value, std::int16_t color) {
  // Value 3 of colour 2 gives 15 * 1 + 3 + 1 = 19. Colours 5 and 6 fall back to group 1, which
  // keeps the numbers within 1 to 60.
  const int group = color >= CardColor::Red && color <= CardColor::Blue ? color : 1;
  return static_cast<std::int16_t>(15 * (group - 1) + value + 1);
}

// A colour 1-4 for every card; a ColorChange may also be black (5), a
// PlusFour black (6), as dealt.
bool colorFits(std::int16_t value, std::int16_t color) {
  if (color >= CardColor::Red && color <= CardColor::Blue) return true;
  if (value == CardValue::ColorChange) return color == CardColor::BlackWild;
  if (value == CardValue::PlusFour) return color == CardColor::BlackPlusFour;
  return false;
}

Card readCard(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) {
    throw BadLine{where + " is not a card [value, colour]"};
  }
  // Kept wide until the ranges are checked: narrowed first, a colour of 65537 would turn into 1
  // and pass.
  const auto value = j[0].get<long long>(), color = j[1].get<long long>();
  if (value < 0 || value > CardValue::PlusFour) {
    throw BadLine{where + ": value " + std::to_string(value) + " is out of range 0-14"};
  }
  if (color < 1 || color > CardColor::BlackPlusFour) {
    throw BadLine{where + ": colour " + std::to_string(color) + " is out of range 1-6"};
  }
  const auto v = static_cast<std::int16_t>(value), c = static_cast<std::int16_t>(color);
  if (!colorFits(v, c)) {
    throw BadLine{where + ": no card has value " + std::to_string(v) + " and colour " +
                  std::to_string(c)};
  }
  return {pictureOf(v, c), v, c};
}

// An absent key yields `missing`, or an error if that is empty. A key that is present must hold a
// fitting value: null is an error, not a default.
long long readInteger(const json& line, const char* key, long long lowest, long long highest,
                      std::optional<long long> missing) {
  const auto it = line.find(key);
  if (it == line.end()) {
    if (missing) return *missing;
    throw BadLine{std::string(key) + " is missing"};
  }
  long long n = 0;
  // true and false are taken as 1 and 0, so a flag may be written either way. A number such as 2.0
  // is refused below, because the parser stores it as floating point.
  if (it->is_boolean()) {
    n = it->get<bool>() ? 1 : 0;
  } else if (it->is_number_integer()) {
    n = it->get<long long>();
  } else {
    throw BadLine{std::string(key) + " is not a whole number"};
  }
  if (n < lowest || n > highest) {
    throw BadLine{std::string(key) + " " + std::to_string(n) + " is out of range " +
                  std::to_string(lowest) + "-" + std::to_string(highest)};
  }
  return n;
}

std::int16_t readFlag(const json& line, const char* key) {
  return static_cast<std::int16_t>(readInteger(line, key, 0, 1, 0));
}

// How many cards of a kind the deck holds: one 0 and two of every other
// card of a colour; four ColorChange and four PlusFour cards, whatever colour
// an earlier choice gave them.
void checkDeckHoldsThem(const Position& p) {
  // Rows are values 0-14. Columns 1-4 are the colours, and column 0 gathers wild cards, whose
  // colours 5 and 6 would lie outside the array.
  std::array<std::array<int, 5>, 15> seen{};
  auto count = [&](const Card& c) {
    const bool wild = isWildCard(c);
    const int kind = wild ? 0 : c.color;
    const int holds = wild ? 4 : c.value == 0 ? 1 : 2;
    // Counts first, then compares: two red 5s in the hand and a third on top make 3 > 2 and throw.
    if (++seen[c.value][kind] > holds) {
      throw BadLine{"the deck holds only " + std::to_string(holds) + " of the card [" +
                    std::to_string(c.value) + ", " + std::to_string(c.color) + "]"};
    }
  };
  count(p.top);
  for (const Card& c : p.hand) count(c);
}

Position readPosition(std::string_view text) {
  // With exceptions turned off, bad text comes back as a discarded value, which the next line
  // turns into a BadLine.
  const json line = json::parse(text, nullptr, false);
  if (line.is_discarded()) throw BadLine{"not valid JSON"};
  if (!line.is_object()) throw BadLine{"not a JSON object"};
  Position p;
  // Has to come before line["top"], since indexing a const object with an absent key is undefined.
  if (!line.contains("top")) throw BadLine{"top is missing"};
  p.top = readCard(line["top"], "top");
  p.requested = static_cast<std::int16_t>(readInteger(line, "requested", 0, CardColor::Blue, 0));
  // The empty braces mean no default, so humanCount must be given.
  p.humanCount = static_cast<std::int16_t>(readInteger(line, "humanCount", 1, kDeckSize, {}));
  const auto hand = line.find("hand");
  if (hand == line.end()) throw BadLine{"hand is missing"};
  if (!hand->is_array()) throw BadLine{"hand is not a list of cards"};
  if (hand->empty()) throw BadLine{"hand is empty"};
  // The 1 is the top card. With 60 in hand and 48 with the human the sum is 109, which is refused;
  // the limit also keeps deckCount in setUp from going below 0.
  const std::size_t cards = hand->size() + p.humanCount + 1;
  if (cards > kDeckSize) {
    throw BadLine{"more than 108 cards: " + std::to_string(hand->size()) + " in hand, " +
                  std::to_string(p.humanCount) + " with the human and the top card"};
  }
  for (std::size_t i = 0; i < hand->size(); ++i) {
    p.hand.push_back(readCard((*hand)[i], "hand card " + std::to_string(i + 1)));
  }
  checkDeckHoldsThem(p);
  p.compHasDrawn = readFlag(line, "compHasDrawn");
  p.chainInProgress = readFlag(line, "chainInProgress");
  p.colorChangeTacticUsed = readFlag(line, "colorChangeTacticUsed");
  // The planner of whole-hand chains runs on hands of 2 to 8 cards only.
  const bool plannerRuns = p.hand.size() >= 2 && p.hand.size() <= 8;
  // A hand the planner handles must state its rounds; for other sizes a missing count becomes 0.
  p.rounds = static_cast<int>(
      readInteger(line, "rounds", 0, kMaxRounds, plannerRuns ? std::nullopt : std::optional(0LL)));
  return p;
}

void setUp(GameState& s, const Position& p) {
  s = GameState{};
  s.melodyOff = 1;
  // The pile is filled from index 1, as is the computer's hand that answerOf prints.
  s.pile[1] = p.top;
  s.pileCount = 1;
  s.requestedColor = p.requested;
  s.humanCount = p.humanCount;
  for (const Card& c : p.hand) addToHand(s, Player::Computer, c);
  // Needs compCount, so it follows the loop that fills the hand. With 7 cards there, 5 with the
  // human and 1 on the pile, 95 remain.
  s.deckCount = static_cast<std::int16_t>(kDeckSize - s.compCount - s.humanCount - s.pileCount);
  s.compHasDrawn = p.compHasDrawn;
  s.chainInProgress = p.chainInProgress;
  s.colorChangeTacticUsed = p.colorChangeTacticUsed;
}

void appendCard(std::string& out, const Card& c) {
  out += '[';
  out += std::to_string(c.value);
  out += ", ";
  out += std::to_string(c.color);
  out += ']';
}

std::string answerOf(const GameState& s, const Selection& selection) {
  std::string out = "{\"card\": ";
  switch (selection.outcome) {
    case SelectOutcome::Selected:
      // An index counted from 1 into the "hand" list printed below, so the two can be matched.
      out += std::to_string(s.chosenCard);
      break;
    case SelectOutcome::DrawAndRestart:
      out += "\"draw\"";
      break;
    case SelectOutcome::Nothing:
      out += "null";
      break;
  }
  out += ", \"rule\": ";
  if (selection.rule.empty()) {
    out += "null";
  } else {
    out += '"';
    // Copied without escaping, so a rule's name must not contain quotes or backslashes.
    out += selection.rule;
    out += '"';
  }
  out += ", \"selected\": ";
  if (selection.outcome == SelectOutcome::Selected) {
    appendCard(out, s.compHand[s.chosenCard]);
  } else {
    out += "null";
  }
  out += ", \"hand\": [";
  for (int i = 1; i <= s.compCount; ++i) {
    if (i > 1) out += ", ";
    appendCard(out, s.compHand[i]);
  }
  out += "], \"chainInProgress\": ";
  out += std::to_string(s.chainInProgress);
  out += ", \"colorChangeTacticUsed\": ";
  out += std::to_string(s.colorChangeTacticUsed);
  out += '}';
  return out;
}

}  // namespace

// A game that is never shown: the platform on a virtual host stays untouched,
// since the silent presenter draws nothing and the rounds are given.
struct PositionAnswerer::Silent {
  // The members are built in the order they are declared, host, platform, game, each from the one
  // before, and destroyed in reverse; changing that order would pass on an object not yet built.
  Silent() : platform(host, DriveC::directory({})), game(platform) {}
  VirtualHost host;
  Platform platform;
  Game game;
};

PositionAnswerer::PositionAnswerer() : silent_(std::make_unique<Silent>()) {}
// Defined here because unique_ptr can delete a Silent only where its full definition is known.
PositionAnswerer::~PositionAnswerer() = default;

Game& PositionAnswerer::game() {
  return silent_->game;
}

std::string PositionAnswerer::answer(std::string_view line, bool& bad) {
  Position position;
  try {
    position = readPosition(line);
  } catch (const BadLine& e) {
    // Set on failure but never cleared, so the caller passes in false for each line.
    bad = true;
    return "{\"error\": " + json(e.what).dump() + "}";
  }
  Game& g = game();
  setUp(g.s, position);
  FixedRounds rounds(position.rounds);
  const Selection selection = selectCard(g, {ComputerPresenter::silent(), rounds});
  // The state is read only now because chosenCard is known after the selection, and the two tactic
  // flags are reported as it left them.
  return answerOf(g.s, selection);
}

}  // namespace zok
