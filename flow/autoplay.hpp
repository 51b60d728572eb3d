#pragma once
// The built-in player: someone in the human's seat who plays through the
// same input a person gives, moving the pointer, pressing and releasing the
// buttons and typing keys, and who reads the screens from the framebuffer
// and the table partly from the game's state, only to read it (its hand, the
// pile, the layout, the counts and the flags of its turn; see the README). It
// plays its own turns, answers the colour dialog, and answers the start-up
// and end screens, recognised by their texts, through the keyboard: a key for
// the melody question (pressed while the title is shown), a key for each
// "Drücke eine Taste !", a name of its own, a level, Escape for the
// high-score table, and "J" at "Neues Spiel [ J / N ]" until its matches are
// played, then "N".
#include <cstdint>
#include <deque>
#include <string>

#include "flow/autoplay_moves.hpp"
#include "flow/program.hpp"
#include "game/table_places.hpp"
#include "platform/host/host.hpp"

namespace zok {

struct AutoplayOptions {
  int matches = 1;
  // Now and then leaves a match with Escape (which ends the program).
  bool pressesEscape = false;
  // A person's pace, to be watched in the window; otherwise as fast as the
  // game takes input.
  bool personPace = false;
  std::uint64_t seed = 1;
  // The language the screens speak; the answers are the keys they name.
  Language language = Language::German;
};

class AutoPlayer : public InputDriver, public GameWatcher {
 public:
  explicit AutoPlayer(const AutoplayOptions& options);

  void drive(Host& host) override;
  void gameBegan(const Game& g) override;
  void gameOver() override;

  // How often the final screen's question was answered.
  int finalAnswers() const { return finalAnswers_; }
  // The game context the player sees, while it lives (else nullptr).
  const Game* game() const { return game_; }

  // The player's name, typed at the name prompt.
  static constexpr std::string_view kName = "Otto Automat";

 private:
  struct Step {
    enum class Kind { Move, Buttons, Key };
    double atSeconds = 0;
    Kind kind = Kind::Move;
    int x = 0, y = 0, buttons = 0;
    std::string key;
  };
  void moveAt(double at, int x, int y);
  void buttonsAt(double at, int buttons);
  void keyAt(double at, std::string key);
  struct Pace {
    double settleSeconds;  // the screen must have stood still this long
    double thinkSeconds;   // before a gesture starts (varied by half either way)
    double moveSeconds;    // the pointer's way to its target
    int moveSteps;
    double holdSeconds;   // a button held down
    double afterSeconds;  // a pause after a gesture
    double keyGapSeconds;
  };
  static Pace paceFor(bool person);

  void runDueSteps(Host& host, double now);
  void noteStillness(Host& host, double now);
  bool settled(double now) const { return now - stillSince_ >= pace_.settleSeconds; }

  void followTable(Host& host, double now);
  void playTurn(Host& host, double now);
  void rescueFromIdleEffect(Host& host, double now);
  void chooseColorInDialog(Host& host, double now);
  void answerScreen(Host& host, double now);
  bool answerKeyPrompt(const Framebuffer& picture, double now);
  bool answerHighScoreTable(const Framebuffer& picture, double now);
  bool answerMelodyQuestion(const Framebuffer& picture, double now);

  // Gestures, queued as steps from `now` on.
  void click(Host& host, double now, int x, int y, int buttons);
  void clickRegion(Host& host, double now, const TableRegion& region);
  void wiggle(Host& host, double at);
  void pressKey(double now, std::string key);
  // "j" in German, "y" in English.
  std::string yesKey() const;
  void typeLine(double now, std::string_view text);
  void aimAt(Host& host, double now, const Move& move);

  AutoplayOptions options_;
  Pace pace_;
  Habits habits_;
  PlayerDice dice_;
  TurnMemory memory_;
  const Game* game_ = nullptr;
  std::deque<Step> steps_;
  double busyUntil_ = 0;
  std::uint64_t seenVersion_ = ~std::uint64_t{0};
  double stillSince_ = 0;
  double nextLookAt_ = 0;
  double waitingSince_ = -1;     // chose to wait in this settled position since
  double turnActiveSince_ = -1;  // the human's turn without a gesture since

  // What this program run has seen and answered.
  bool melodyAnswered_ = false;
  bool nameTyped_ = false;
  bool roundSeen_ = false;
  bool escaping_ = false;
  double answeredAt_ = -1e9;  // the last screen answered, so that one is answered once
  int finalAnswers_ = 0;
};

}  // namespace zok
