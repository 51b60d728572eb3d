#pragma once
// Key reading: one code-page-437 character, or code 0 and the scan code for
// cursor and editing keys.
#include <string>

#include "platform/host/host.hpp"

namespace zok {

namespace scan {
inline constexpr int kHome = 71, kUp = 72, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                     kInsert = 82, kDelete = 83;
}

class Keyboard {
 public:
  explicit Keyboard(Host& host) : host_(host) {}
  // Never waits: "" when no key is waiting.
  std::string readKey();
  // readKey for a loop that throws the waiting keys away: never sleeps.
  void discardKey();
  // Waits until count keys were typed and returns them, without echo.
  std::string waitKey(int count = 1);
  // Tells the host which keys the screen reads from now on.
  void offerAnswers(const OfferedAnswers& answers) { host_.offerAnswers(answers); }

 private:
  Host& host_;
};

}  // namespace zok
