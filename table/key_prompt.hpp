#pragma once
// The blinking prompts that wait for the player: "Drücke eine Taste !" at
// the end of a round, of an Escape ending and of each instruction screen, and
// the questions of the start-up and end screens.
#include <string>
#include <string_view>
#include <vector>

#include "game/game.hpp"

namespace zok {

// The host knows, while this lives, which keys the screen reads, and that
// none are read once it is gone.
class AnswersOffered {
 public:
  AnswersOffered(Game& g, AnswerKind kind, std::vector<std::string> keys = {});
  ~AnswersOffered();
  AnswersOffered(const AnswersOffered&) = delete;
  AnswersOffered& operator=(const AnswersOffered&) = delete;

 private:
  Game& g_;
};

// The keys a question names as "j / n" or "[ A / P ]": the letter on either
// side of each "/", in the question's order.
std::vector<std::string> keysNamedIn(std::string_view question);

// Reads and drops up to 50 waiting keys.
void discardWaitingKeys(Game& g);

// One blink: the text at (row, column) in colour 14 for shownSeconds (text
// colour 15 meanwhile), then as many blanks in colour 12 for blankSeconds;
// returns the key read at its end ("" for none). Leaves text colour 12.
std::string blinkPrompt(Game& g, int row, int column, std::string_view text, double shownSeconds,
                        double blankSeconds);

// Repeats until, after a blink, a key can be read (and is taken), the mouse
// poll at that blink's start found a button down, or a button was pressed
// since the prompt began or the last blink ended: "Drücke eine Taste !" at
// row 29, column 30, 0.3 s shown and 0.3 s blanked. Leaves the text colour
// at 15.
void blinkKeyPrompt(Game& g);

}  // namespace zok
