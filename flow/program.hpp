#pragma once
// The program run: the screen set-up, the start-up sequence, the match and
// its end, and the restart that a new game asks for.
#include <functional>

#include "frontend/end_dialogs.hpp"
#include "frontend/start_up.hpp"
#include "game/events.hpp"
#include "game/game.hpp"
#include "platform/platform.hpp"

namespace zok {

// Told when a fresh game context exists and when it is given up (a restart
// or the program's end), so that someone who reads the table (the built-in
// player) knows which game is on the screen.
class GameWatcher {
 public:
  virtual ~GameWatcher() = default;
  virtual void gameBegan(const Game&) {}
  virtual void gameOver() {}
};

struct ProgramOptions {
  // From the loading screen to the first shuffled deck, on each fresh game
  // context: the whole sequence, or a returning player's (runReturningStartUp).
  std::function<void(Game&)> startUp = runStartUpSequence;
  // After a decided match: a new game or the end.
  std::function<FinalAnswer(Game&)> askNewGame = finalScreen;
  // Who follows the game's events (the trace), for every game context.
  GameEvents* events = nullptr;
  GameWatcher* watcher = nullptr;
};

// Runs the program on the platform until it ends; returns the exit status.
// "Neues Spiel" starts it over with a fresh game context.
int runProgram(Platform& platform, const ProgramOptions& options = {});

}  // namespace zok
