#pragma once
// The computer's strategy: an ordered list of rules, the first that selects a
// card ends it. It runs at every move in which no PlusTwo or PlusFour waits on
// the computer. Every card it selects may be laid on the top card.
#include <string_view>

#include "ai/computer_presenter.hpp"
#include "game/game.hpp"

namespace zok {

enum class SelectOutcome {
  Selected,        // card holds the card
  Nothing,         // no rule selects
  DrawAndRestart,  // the human holds one card and the computer has not drawn:
                   // it draws a card and starts the move again
};

struct Selection {
  SelectOutcome outcome = SelectOutcome::Nothing;
  // The rule that decided, in the opponent's numbering of its rules: "2" (whole-hand
  // chain), "3" (continued chain), "4", "5.1" ... "5.12", "6.1" ... "6.5",
  // "6" (the draw), "6.6", "7.2", "8.1" ... "8.6", "9.1" ... "9.3", "10"
  // (replay chain), "11.1" ... "11.21"; empty when nothing was selected.
  std::string_view rule;
  // The selected card's position in the computer's hand (Selected only).
  int card = 0;
};

// Runs the rules on the present position. Reorders the hand where the rules
// do (the preparation, the tactics, the whole-hand planner), may set
// chainInProgress and colorChangeTacticUsed. The draw of the step that asks
// for one is left to the caller (computerMove draws and restarts the move).
Selection selectCard(Game& g, const Opponent& o);

}  // namespace zok
