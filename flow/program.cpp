#include "flow/program.hpp"

#include <memory>

#include "flow/round_loop.hpp"
#include "frontend/big_font.hpp"
#include "frontend/high_scores.hpp"
#include "game/cues.hpp"
#include "game/scoring.hpp"
#include "table/presenter_pairs.hpp"
#include "table/spoken_table.hpp"

namespace zok {
namespace {

enum class RunEnd { Restart, End };

// After a decided match or an Escape: the teasing screen if the human lost,
// the high-score record and table, and for a decided match the final screen.
RunEnd matchEnd(Game& g, const ProgramOptions& options) {
  g.p.screen.setTextColor(15);
  if (matchLoser(g.s) == Player::Human) {
    const PointerShown shown(g);
    betterPlayerScreen(g);
  }
  recordResult(g);
  if (g.s.matchAborted) return RunEnd::End;
  g.p.screen.clearScreen();
  return options.askNewGame(g) == FinalAnswer::NewGame ? RunEnd::Restart : RunEnd::End;
}

// Tells the watcher of the game context for as long as it lives.
class WatchedGame {
 public:
  WatchedGame(GameWatcher* watcher, const Game& g) : watcher_(watcher) {
    if (watcher_ != nullptr) watcher_->gameBegan(g);
  }
  ~WatchedGame() {
    if (watcher_ != nullptr) watcher_->gameOver();
  }
  WatchedGame(const WatchedGame&) = delete;
  WatchedGame& operator=(const WatchedGame&) = delete;

 private:
  GameWatcher* watcher_;
};

// One run from the screen set-up to the end or the restart, on a fresh game
// context and with the platform's settings as a program start finds them:
// nothing of an earlier run survives but what is on drive C:.
RunEnd runOnce(Platform& platform, const ProgramOptions& options) {
  platform.startOver();
  GameEvents& events = options.events != nullptr ? *options.events : GameEvents::none();
  // The spoken account follows the game beside whoever else does.
  SpokenEvents spoken;
  GameEventsPair followers(events, spoken);
  auto game = std::make_unique<Game>(platform, followers);
  Game& g = *game;
  const WatchedGame watched(options.watcher, g);
  glyphTable();
  options.startUp(g);
  playMatch(g);
  return matchEnd(g, options);
}

}  // namespace

int runProgram(Platform& platform, const ProgramOptions& options) {
  while (runOnce(platform, options) == RunEnd::Restart) {
  }
  return 0;
}

}  // namespace zok
