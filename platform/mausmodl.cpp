#include "platform/mausmodl.hpp"

#include <string_view>

#include "platform/fatal.hpp"
#include "platform/host_link.hpp"

namespace zok {
namespace {

// The driver-call routine as the module has always carried it. It is kept
// only as data: its first word tells whether the module was initialised.
constexpr std::string_view kRoutineText =
    "558BEC56578B760C8B048B760A8B1C8B76088b0C8B76068B14CD218B760C89048B760A891C8B7608890C8B7606"
    "89145F5E5DCA0800";
constexpr int kMouseInterrupt = 51;
constexpr int kInterruptByte = 26;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Two bytes share a word, low half first, and the other half is kept: index 26 lands in the low
// half of word 13.
void setThunkByte(std::array<std::uint16_t, 56>& thunk, int index, int value) {
  std::uint16_t& word = thunk[index / 2];
  word =
      index % 2 == 0 ? (word & 0xFF00) | (value & 0xFF) : (word & 0x00FF) | ((value & 0xFF) << 8);
}

}  // namespace

void MouseService::mouseInit() {
  thunk_.fill(0);
  // Character positions 1, 3, ..., 105: 53 two-digit hexadecimal bytes.
  for (std::size_t i = 1; i + 1 <= kRoutineText.size() && i <= 105; i += 2) {
    setThunkByte(thunk_, static_cast<int>((i - 1) / 2),
                 hexDigit(kRoutineText[i - 1]) * 16 + hexDigit(kRoutineText[i]));
  }
  // Must follow the loop, because mouseInterrupt ends the program while the first word is 0.
  mouseReset();
}

void MouseService::mouseReset() {
  int ax = 0, bx = 0, cx = 0, dx = 0;
  mouseInterrupt(kMouseInterrupt, ax, bx, cx, dx);
  // The reset has left 0xFFFF in ax and 2 in bx, so the registers are set afresh.
  ax = 10, bx = 0, cx = 0xFFFF, dx = 0xFF00;
  mouseInterrupt(kMouseInterrupt, ax, bx, cx, dx);
}

int MouseService::mouseInterrupt(int interrupt, int& ax, int& bx, int& cx, int& dx) {
  if (thunk_[0] == 0) {
    const std::string_view message =
        tr(language_, "FEHLER: Maschinenprogramm nicht eingelesen! Abbruch!");
    screen_.printText(message, true);
    reportOnStandardError(message);
    throw ProgramExit{1};
  }
  setThunkByte(thunk_, kInterruptByte, interrupt);
  // Only the mouse driver's interrupt reaches a device here; any other number
  // leaves the registers as they were.
  if (interrupt == kMouseInterrupt) ax = driverCall(ax, bx, cx, dx, bx, cx, dx);
  return ax;
}

int MouseService::driverCall(int ax, int bx, int cx, int dx, int& outBx, int& outCx, int& outDx) {
  PointerDevice& device = host_.pointer();
  switch (ax) {
    case 0:
      device.reset();
      outBx = 2;  // two buttons
      return 0xFFFF;
    case 1:
      device.setVisible(true);
      break;
    case 2:
      device.setVisible(false);
      break;
    case 3:
      pollHost(host_);
      outBx = device.buttons(), outCx = device.x(), outDx = device.y();
      break;
    case 4:
      host_.warpPointer(cx, dx);
      break;
    case 5: {
      // The count of what the host has taken in so far, as the driver counted
      // presses while they came: no poll, so that asking costs no time.
      int x = 0, y = 0;
      outBx = device.takePresses(bx, x, y);
      outCx = x, outDx = y;
      return device.buttons();
    }
    case 7:
      device.setRangeX(cx, dx);
      break;
    case 8:
      device.setRangeY(cx, dx);
      break;
    default:  // 10 (text pointer) has no effect on the graphics screen
      break;
  }
  return ax;
}

void MouseService::mousePoll() {
  int ax = 3, bx = 0, cx = 0, dx = 0;
  mouseInterrupt(kMouseInterrupt, ax, bx, cx, dx);
  mouseButtons = static_cast<std::int16_t>(bx);
  mouseX = static_cast<std::int16_t>(cx);
  mouseY = static_cast<std::int16_t>(dx);
}

bool MouseService::mousePressedSince() {
  int presses = 0;
  for (int button : {0, 1}) {
    int ax = 5, bx = button, cx = 0, dx = 0;
    mouseInterrupt(kMouseInterrupt, ax, bx, cx, dx);
    presses += bx;
  }
  return presses > 0;
}

void MouseService::mouseShow(int& flag) {
  int ax = flag != 0 ? 1 : 2, bx = 0, cx = 0, dx = 0;
  // The caller's variable ends up holding the function number: a 0 becomes 2, so it must be set to
  // 0 again before the next call that should hide.
  flag = ax;
  mouseInterrupt(kMouseInterrupt, ax, bx, cx, dx);
}

void MouseService::mouseSetPos(int x, int y) {
  int ax = 4, bx = 0, cx = x, dx = y;
  mouseInterrupt(kMouseInterrupt, ax, bx, cx, dx);
}

// The device orders the limits, clamps them to 0-639 and pulls the pointer inside: 700 and 100
// give 100-639.
void MouseService::mouseRangeX(int minimum, int maximum) {
  int ax = 7, bx = 0, cx = minimum, dx = maximum;
  mouseInterrupt(kMouseInterrupt, ax, bx, cx, dx);
}

void MouseService::mouseRangeY(int minimum, int maximum) {
  int ax = 8, bx = 0, cx = minimum, dx = maximum;
  mouseInterrupt(kMouseInterrupt, ax, bx, cx, dx);
}

}  // namespace zok
