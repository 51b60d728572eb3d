/*
 * Feeds scripted answers into a host's keys, each one when its step's prompt turns from absent to
 * present in the text cells between two looks; startUpSteps builds such a script for the start-up
 * screens.
 */
#include "tests/support/prompt_player.hpp"

#include "platform/cp437.hpp"
#include "platform/screen.hpp"

namespace zok::test {

void PromptPlayer::drive(Host& host) {
  if (finished()) return;
  const Step& step = steps_[next_];
  const bool shown = textCellsShow(host.framebuffer(), step.row, step.column, step.prompt);
  const bool comesIntoView = shown && !shownAtLastLook_;
  shownAtLastLook_ = shown;
  if (!comesIntoView) return;
  // Moved on before the callback and the typing, so answered() already counts this step when
  // onAnswer runs, while the callback still gets the step's own index.
  const std::size_t index = next_++;
  if (onAnswer) onAnswer(host, index);
  for (const std::string& key : step.keys) host.keys().push_back(key);
}

std::vector<PromptPlayer::Step> startUpSteps(const StartUpAnswers& answers) {
  const std::string pressAnyKey = "Drücke eine Taste !"_cp.str();
  std::vector<std::string> nameKeys;
  for (char c : answers.playerName) nameKeys.emplace_back(1, c);
  nameKeys.emplace_back("\r");
  return {
      {6, 34, "R I X - M O L", {answers.melodyOff ? "n" : "j"}},
      {29, 30, pressAnyKey, {" "}},
      {29, 30, pressAnyKey, {" "}},
      {29, 30, pressAnyKey, {" "}},
      {18, 20, "Deinen Namen bitte :", nameKeys},
      {13,
       17,
       "Welcher LEVEL (Anfänger oder Profi)  [ A / P ]"_cp.str(),
       {answers.beginner ? "a" : "p"}},
  };
}

}  // namespace zok::test
