#pragma once
// What the program says when a match has been decided.
#include "game/game.hpp"

namespace zok {

// "Ist kein besserer Spieler da ?" in big letters over the last table, with
// its melody unless melodies are off, until a key, a button down or a button
// pressed since it began (keys typed before are discarded first); called with
// the pointer shown when the human lost the match. Leaves text colour 15.
void betterPlayerScreen(Game& g);

enum class FinalAnswer {
  NewGame,  // "J": the program starts over from the beginning
  End,      // "N": the program ends
};
// On a cleared screen: four +4 pictures, the badge, the end result and the
// question "Neues Spiel [ J / N ]" blinking until J or N in either case;
// then the farewell that names the player, with the remark of whoever
// reached 300 and a beep unless melodies are off, for 4 s (a key ends it).
// The caller restarts the program or ends it.
FinalAnswer finalScreen(Game& g);

}  // namespace zok
