#pragma once
// zok-ai's work on one line: a position of the computer's hand read from a
// JSON object, the opponent's selection rules run on it with no screen and no
// sound, and the answer written as one JSON object (or what is wrong with the
// line). The tests put their positions through the same code.
#include <memory>
#include <string>
#include <string_view>

namespace zok {

struct Game;

class PositionAnswerer {
 public:
  PositionAnswerer();
  ~PositionAnswerer();
  PositionAnswerer(const PositionAnswerer&) = delete;
  PositionAnswerer& operator=(const PositionAnswerer&) = delete;

  // The answer to one input line (no line end in either). A line that is not
  // a valid position, or one that needs more memory than there is, is
  // answered with {"error": "..."} and sets bad.
  std::string answer(std::string_view line, bool& bad);

 private:
  struct Silent;
  std::unique_ptr<Silent> silent_;
  Game& game();
};

}  // namespace zok
