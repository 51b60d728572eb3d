#pragma once
// The two planners that look for chains in the computer's hand: a Stop or
// SideChange that may be laid on the top card, followed by more replay cards
// each of which may be laid on the one before, and a last card of any kind.
// Their storage is GameState::chains; they keep nothing else between calls.
#include "ai/computer_presenter.hpp"
#include "game/game.hpp"

namespace zok {

// The hands each planner is made for (its tables hold no more).
inline constexpr int kFullChainMinCards = 2, kFullChainMaxCards = 8;
inline constexpr int kReplayChainMinCards = 2, kReplayChainMaxCards = 23;

// Looks for a chain of the whole hand, greedily, on o.rounds rounds of n + 1
// reorderings each. On success returns the position of its first card;
// otherwise returns 0 and leaves the hand in the order reached. Needs
// 2 <= compCount <= 8.
int planFullChain(Game& g, const Opponent& o);

// Returns the position of the first card of the longest chain of at least
// two cards on the hand in its order (among equally long ones the latest
// start), setting chainInProgress with it; returns 0 and clears
// chainInProgress when it selects nothing. Never reorders the hand. Needs
// compCount <= 23.
int planReplayChain(Game& g, ComputerPresenter& show);

}  // namespace zok
