#pragma once
// What the program says when a match has been decided.
#include "game/game.hpp"

namespace zok {

// "Ist kein besserer Spieler da ?" over the last table, until a key or a
// button; called with the pointer shown when the human lost the match.
void betterPlayerScreen(Game& g);

enum class FinalAnswer {
  NewGame,  // "J": the program starts over from the beginning
  End,      // "N": the program ends
};
// The end result, the question "Neues Spiel [ J / N ]" and the farewell.
FinalAnswer finalScreen(Game& g);

}  // namespace zok
