#pragma once
// Key reading: one code-page-437 character, or code 0 and the scan code for
// cursor and editing keys.
#include <span>
#include <string>
#include <string_view>

#include "platform/host/host.hpp"

namespace zok {

namespace scan {
inline constexpr int kHome = 71, kUp = 72, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                     kInsert = 82, kDelete = 83;
// The key a cursor or function key arrives as: code 0, then the scan code.
inline std::string key(int code) {
  return {'\0', static_cast<char>(code)};
}
}  // namespace scan

class Keyboard {
 public:
  explicit Keyboard(Host& host) : host_(host) {}
  // Never waits: "" when no key is waiting.
  std::string readKey();
  // readKey for a loop that throws the waiting keys away: never sleeps.
  void discardKey();
  // Waits until count keys were typed and returns them, without echo.
  std::string waitKey(int count = 1);
  // Takes the first waiting key that is one of wanted and leaves the others
  // waiting in their order; "" when none is. Never polls the host, so that a
  // loop that asks for keys of its own keeps the pace of its polls.
  std::string takeKeyAmong(std::span<const std::string_view> wanted);
  // The key read last waits again, first in line.
  void putBack(const std::string& key) { host_.keys().push_front(key); }
  // Tells the host which keys the screen reads from now on.
  void offerAnswers(const OfferedAnswers& answers) { host_.offerAnswers(answers); }

 private:
  Host& host_;
};

}  // namespace zok
