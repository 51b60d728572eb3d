#pragma once
// Someone at the keyboard who reads the screen and answers each prompt as
// soon as it shows, through the host's keys as a person's typing arrives.
// Tests and benchmarks get through the start-up (and the screens of the
// match end) with it.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/host.hpp"
#include "tests/support/quick_start.hpp"

namespace zok::test {

class PromptPlayer : public InputDriver {
 public:
  struct Step {
    int row = 1, column = 1;
    std::string prompt;             // code page 437, as the text cells show it
    std::vector<std::string> keys;  // typed one after another when it shows
  };

  // The steps are answered in order. A step answers when its prompt comes
  // into view: it must be gone once after the previous answer, so that a
  // prompt that stays (or blinks on) is answered once per screen.
  explicit PromptPlayer(std::vector<Step> steps) : steps_(std::move(steps)) {}

  void drive(Host& host) override;

  // Steps answered so far; all of them once finished() is true.
  std::size_t answered() const { return next_; }
  bool finished() const { return next_ == steps_.size(); }

  // Called with the step's index just before its keys are typed.
  std::function<void(Host&, std::size_t)> onAnswer;

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool shownAtLastLook_ = false;
};

// The start-up answered at once: the melody answer ("j" or "n") while the
// title runs, a blank at each instruction screen, the name with Enter, the
// level ("a" or "p").
std::vector<PromptPlayer::Step> startUpSteps(const StartUpAnswers& answers);

}  // namespace zok::test
