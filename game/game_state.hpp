#pragma once
// GameState: every variable of the game in one record, all 0 or false (and
// every list empty) at program start. The game's 0/1 flags are bool. A program restart is a fresh
// record. The mouse reading (mouseButtons, mouseX, mouseY) is kept by the MouseService.
#include <array>
#include <cstdint>
#include <string>

#include "game/cards.hpp"

namespace zok {

enum class Player : std::int16_t { Computer = 1, Human = 2 };

// Values of turnOwner.
namespace TurnOwner {
inline constexpr std::int16_t None = 0;
inline constexpr std::int16_t Computer = 1;
inline constexpr std::int16_t Human = 2;
}  // namespace TurnOwner

// Who is dealt first and begins a round.
enum class DealVariant {
  HumanBegins,     // variant H: the human is dealt first and begins
  ComputerBegins,  // variant C
};

// Storage of the computer's chain planners: the matrices are indexed 0-24 in
// both directions, the full-chain lists 0-10, the replay-chain lists 0-24.
struct ChainTables {
  using Matrix = std::array<std::array<std::int16_t, 25>, 25>;
  Matrix chainCard{};
  Matrix chainValue{};
  Matrix chainColor{};
  std::array<std::int16_t, 11> fullChainLength{};
  std::array<std::int16_t, 25> replayChainLength{};
  std::array<std::int16_t, 11> restValue{};
  std::array<std::int16_t, 11> restColor{};
  std::array<bool, 25> usedInChain{};
};

struct GameState {
  // The four card lists of a round and the shuffle's scratch list. The top
  // card of the stack and of the pile is element 1. During a round
  // deckCount + compCount + humanCount + pileCount = 108.
  CardList deck{};
  std::int16_t deckCount = 0;
  CardList compHand{};
  std::int16_t compCount = 0;
  CardList humanHand{};
  std::int16_t humanCount = 0;
  CardList pile{};
  std::int16_t pileCount = 0;
  CardList shuffleBuffer{};

  std::int16_t turnOwner = TurnOwner::None;
  // Colour chosen for the wild card on top of the pile (0 = none) and the
  // palette index that shows it in the colour indicator.
  std::int16_t requestedColor = 0;
  std::int16_t requestedScreenColor = 0;

  // The penalty chain: cards owed by whoever gives up, and which penalty card
  // waits for an answer from whom.
  std::int16_t pendingDraw = 0;
  bool plusTwoOnHuman = false;
  bool plusFourOnHuman = false;
  bool plusTwoOnComp = false;
  bool plusFourOnComp = false;

  // The human's turn.
  bool humanMayAnswer = false;
  bool humanTurnOver = false;
  bool humanPlaysAgain = false;
  bool humanHasDrawn = false;
  bool zokCalled = false;
  std::int16_t hoveredCard = 0;   // hand card under the pointer
  std::int16_t lastHovered = 0;   // card shown in the magnifier, 0 = none
  bool magnifierCleared = false;  // cleared since the pointer left the hand
  bool refusedCardHeld = false;   // the left button of a refused card is still down

  // The computer's turn and strategy.
  bool compTurnEnds = false;
  bool compPlaysAgain = false;
  bool compHasDrawn = false;
  std::int16_t favoriteColor = 0;
  std::array<std::int16_t, 5> colorCounters{};  // per colour 1-4, element 0 unused
  bool chainInProgress = false;
  bool colorChangeTacticUsed = false;
  ChainTables chains{};

  // The match: penalty points, rounds won, how it ended.
  std::int16_t humanPoints = 0;
  std::int16_t compPoints = 0;
  std::int16_t humanGamesWon = 0;
  std::int16_t compGamesWon = 0;
  bool matchAborted = false;

  // Settings made at start-up.
  bool openCards = false;  // level "Anfänger", the computer's cards face up
  bool melodyOff = false;
  std::string playerName;
  std::string levelName;
  std::string startTime;  // "hh:mm"

  bool compBeginsNext = false;  // the next round is dealt computer-first
  // The stack picture was taken off the table with the last card; the next
  // shuffle puts it back.
  bool stackEmptied = false;
  // clockSeconds at the human's last activity.
  float idleSince = 0;

  // Hand layout: x of the first card and distance between cards, in pixels.
  std::int16_t compHandX = 0;
  std::int16_t compHandPitch = 0;
  std::int16_t humanHandX = 0;
  std::int16_t humanHandPitch = 0;
};

// The list operations; every change of a card list goes through them.

// Takes the top card (element 1) off the stack; the rest move up one place.
// Needs deckCount >= 1 (asserted; an empty stack gives an empty card and
// changes nothing).
Card takeFromStack(GameState& s);
// Appends the card as the new last card of the player's hand.
void addToHand(GameState& s, Player player, Card card);
// Removes card i (1-based) of the player's hand, closing the gap; an index
// outside the hand changes nothing.
void removeFromHand(GameState& s, Player player, int i);
// Lays the card on the pile as its new top card (element 1).
void layOnPile(GameState& s, Card card);

// The player's hand and its count.
CardList& handOf(GameState& s, Player player);
const CardList& handOf(const GameState& s, Player player);
std::int16_t& countOf(GameState& s, Player player);
std::int16_t countOf(const GameState& s, Player player);

// A player's own turn flags: the turn is over (humanTurnOver, compTurnEnds),
// the player moves again after a Stop or SideChange, the player has drawn.
struct TurnFlags {
  bool& over;
  bool& playsAgain;
  bool& hasDrawn;
};
TurnFlags turnFlagsOf(GameState& s, Player player);

// The penalty cards waiting for the player's answer.
struct PenaltyFlags {
  bool& plusTwo;
  bool& plusFour;
};
PenaltyFlags penaltyFlagsOn(GameState& s, Player player);

constexpr Player opponentOf(Player player) {
  return player == Player::Human ? Player::Computer : Player::Human;
}

// The top card of the pile (the card to match).
inline const Card& topCard(const GameState& s) {
  return s.pile[1];
}

}  // namespace zok
