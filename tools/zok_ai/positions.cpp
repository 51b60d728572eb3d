#include "tools/zok_ai/positions.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "ai/card_selection.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "platform/platform.hpp"

namespace zok {
namespace {

using nlohmann::json;

constexpr int kMaxRounds = 1000;
// A position nests three deep (the line, the hand, a card).
constexpr std::size_t kDeepest = 16;
constexpr std::uint64_t kLargestWhole = std::numeric_limits<long long>::max();

// What a line says, checked.
struct Position {
  Card top;
  std::int16_t requested = 0;
  std::int16_t humanCount = 0;
  std::vector<Card> hand;
  bool compHasDrawn = false;
  bool chainInProgress = false;
  bool colorChangeTacticUsed = false;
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

// How a value stood in the line, for a message (at most 80 characters); a
// number the line tree keeps as written is held as bytes.
std::string asWritten(const json& j) {
  std::string text;
  if (j.is_binary()) {
    text.assign(j.get_binary().begin(), j.get_binary().end());
  } else {
    text = j.dump();
  }
  if (text.size() > 80) text = text.substr(0, 80) + "...";
  return text;
}

// Digits with a sign or none: a whole number, however large.
bool isWholeLiteral(const std::string& text) {
  const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

// The value as a whole number in [lowest, highest]; what is wrong with it
// names it (what) and quotes it as written.
long long wholeIn(const json& j, const std::string& what, long long lowest, long long highest) {
  const std::string range = std::to_string(lowest) + "-" + std::to_string(highest);
  const bool fits64 =
      j.is_number_integer() && !(j.is_number_unsigned() && j.get<std::uint64_t>() > kLargestWhole);
  if (fits64 && j.get<long long>() >= lowest && j.get<long long>() <= highest) {
    return j.get<long long>();
  }
  const std::string written = asWritten(j);
  if (j.is_number_integer() || isWholeLiteral(written)) {
    throw BadLine{what + " " + written + " is out of range " + range};
  }
  throw BadLine{what + " " + written + " is not a whole number"};
}

Card readCard(const json& j, const std::string& where) {
  if (!j.is_array() || j.size() != 2) throw BadLine{where + " is not a card [value, colour]"};
  const auto v =
      static_cast<std::int16_t>(wholeIn(j[0], where + ": value", 0, CardValue::PlusFour));
  const auto c =
      static_cast<std::int16_t>(wholeIn(j[1], where + ": colour", 1, CardColor::BlackPlusFour));
  if (!colorFits(v, c)) {
    throw BadLine{where + ": no card has value " + std::to_string(v) + " and colour " +
                  std::to_string(c)};
  }
  return {pictureOf(v, c), v, c};
}

// A count: a whole number (true and false are not counts).
long long readInteger(const json& line, const char* key, long long lowest, long long highest,
                      std::optional<long long> missing) {
  const auto it = line.find(key);
  if (it == line.end()) {
    if (missing) return *missing;
    throw BadLine{std::string(key) + " is missing"};
  }
  return wholeIn(*it, key, lowest, highest);
}

// A flag: 0 or 1, true or false, 0 when missing.
bool readFlag(const json& line, const char* key) {
  const auto it = line.find(key);
  if (it != line.end() && it->is_boolean()) return it->get<bool>();
  return readInteger(line, key, 0, 1, 0) == 1;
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

// The line's JSON value, built as the library's own parser builds it but
// for two things: nesting deeper than a position needs stops the parse (a
// line of millions of '[' would fill the memory), and a number that is not
// a 64-bit whole number is kept as written, as bytes (which no JSON text
// gives), so that a message can quote it.
class LineTree : public nlohmann::json_sax<json> {
 public:
  LineTree() = default;  // NOLINT(bugprone-exception-escape): an empty json allocates nothing
  LineTree(const LineTree&) = delete;
  LineTree& operator=(const LineTree&) = delete;
  // The library takes apart a list or an object that has members with a
  // list of its own (to keep off the call stack), which needs memory, and
  // memory may be what ran out: the tree, of bounded depth, is taken apart
  // from its leaves, which needs none.
  ~LineTree() override { takeApart(root); }  // NOLINT(bugprone-exception-escape): frees only

  json root;
  bool tooDeep = false;

  bool null() override { return put(nullptr); }
  bool boolean(bool b) override { return put(b); }
  bool number_integer(std::int64_t n) override { return put(n); }
  bool number_unsigned(std::uint64_t n) override { return put(n); }
  bool number_float(double, const std::string& written) override {
    return put(json::binary(std::vector<std::uint8_t>(written.begin(), written.end())));
  }
  bool string(std::string& text) override { return put(std::move(text)); }
  bool binary(json::binary_t& bytes) override { return put(std::move(bytes)); }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool key(std::string& name) override {
    key_ = std::move(name);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const json::exception&) override {
    return false;
  }

 private:
  // Puts the value where the parse is: the root, the open list's end or the
  // open object's last key.
  json& place(json value) {
    if (open_.empty()) return root = std::move(value);
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return parent.back();
    }
    return parent[key_] = std::move(value);
  }
  bool put(json value) {
    place(std::move(value));
    return true;
  }
  bool open(json container) {
    if (open_.size() >= kDeepest) return tooDeep = true, false;
    open_.push_back(&place(std::move(container)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  // NOLINTNEXTLINE(misc-no-recursion): the tree is at most kDeepest deep
  static void takeApart(json& j) {
    if (j.is_array()) {
      auto& members = j.get_ref<json::array_t&>();
      for (; !members.empty(); members.pop_back()) takeApart(members.back());
    } else if (j.is_object()) {
      auto& members = j.get_ref<json::object_t&>();
      for (; !members.empty(); members.erase(members.begin())) takeApart(members.begin()->second);
    }
  }

  std::vector<json*> open_;  // the lists and objects not closed yet
  std::string key_;
};

Position readPosition(std::string_view text) {
  LineTree tree;
  if (!json::sax_parse(text.begin(), text.end(), &tree)) {
    if (tree.tooDeep) {
      throw BadLine{"nested deeper than " + std::to_string(kDeepest) + " lists and objects"};
    }
    throw BadLine{"not valid JSON"};
  }
  const json& line = tree.root;
  if (!line.is_object()) throw BadLine{"not a JSON object"};
  Position p;
  if (!line.contains("top")) throw BadLine{"top is missing"};
  p.top = readCard(line["top"], "top");
  p.requested = static_cast<std::int16_t>(readInteger(line, "requested", 0, CardColor::Blue, 0));
  p.humanCount = static_cast<std::int16_t>(readInteger(line, "humanCount", 1, kDeckSize, {}));
  const auto hand = line.find("hand");
  if (hand == line.end()) throw BadLine{"hand is missing"};
  if (!hand->is_array()) throw BadLine{"hand is not a list of cards"};
  if (hand->empty()) throw BadLine{"hand is empty"};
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
  p.rounds = static_cast<int>(
      readInteger(line, "rounds", 0, kMaxRounds, plannerRuns ? std::nullopt : std::optional(0LL)));
  return p;
}

void setUp(GameState& s, const Position& p) {
  s = GameState{};
  s.melodyOff = true;
  s.pile[1] = p.top;
  s.pileCount = 1;
  s.requestedColor = p.requested;
  s.humanCount = p.humanCount;
  for (const Card& c : p.hand) addToHand(s, Player::Computer, c);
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
      out += std::to_string(selection.card);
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
    out += selection.rule;
    out += '"';
  }
  out += ", \"selected\": ";
  if (selection.outcome == SelectOutcome::Selected) {
    appendCard(out, s.compHand[selection.card]);
  } else {
    out += "null";
  }
  out += ", \"hand\": [";
  for (int i = 1; i <= s.compCount; ++i) {
    if (i > 1) out += ", ";
    appendCard(out, s.compHand[i]);
  }
  // The flags as the numbers 0 and 1.
  out += "], \"chainInProgress\": ";
  out += s.chainInProgress ? '1' : '0';
  out += ", \"colorChangeTacticUsed\": ";
  out += s.colorChangeTacticUsed ? '1' : '0';
  out += '}';
  return out;
}

// What the opponent's rules do in the position.
std::string decide(Game& g, const Position& position) {
  setUp(g.s, position);
  FixedRounds rounds(position.rounds);
  const Selection selection = selectCard(g, {ComputerPresenter::silent(), rounds});
  return answerOf(g.s, selection);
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
  try {
    return decide(game(), readPosition(line));
  } catch (const BadLine& e) {
    bad = true;
    return "{\"error\": " + json(e.what).dump() + "}";
  } catch (const std::bad_alloc&) {
    bad = true;
    return R"({"error": "out of memory"})";
  }
}

}  // namespace zok
