#pragma once
// MAUSMODL: the game's only way to the pointing device, in the shape of the PC
// mouse driver's functions 0, 1, 2, 3, 4, 5, 7, 8 and 10. The driver-call routine
// is kept as data for its check; it is never executed.
#include <array>
#include <cstdint>

#include "platform/catalog.hpp"
#include "platform/host/host.hpp"
#include "platform/screen.hpp"

namespace zok {

class MouseService {
 public:
  // The language is the run's, for the one report the service prints.
  MouseService(Host& host, Screen& screen, const Language& language)
      : host_(host), screen_(screen), language_(language) {}

  // The last reading, written only by mousePoll: button bits (1 left, 2 right,
  // 4 middle) and the position in screen pixels.
  std::int16_t mouseButtons = 0;
  std::int16_t mouseX = 0;
  std::int16_t mouseY = 0;

  // Fills driverThunk from the routine text, then resets the driver.
  void mouseInit();
  // As a program start finds the module: the routine not loaded (mouseInit
  // loads it), the last reading 0.
  void unload() {
    thunk_.fill(0);
    mouseButtons = mouseX = mouseY = 0;
  }
  // Function 0, then function 10 (software text pointer).
  void mouseReset();
  // Calls the driver with the four registers; returns AX. Before mouseInit it
  // prints the driver error and ends the program.
  int mouseInterrupt(int interrupt, int& ax, int& bx, int& cx, int& dx);
  void mousePoll();
  // Function 5 for the left and the right button: whether either was pressed
  // since the last call (which starts the count again), however short the
  // press, as far as the host has taken input in (it does not poll). For the
  // waits that any key or click ends.
  bool mousePressedSince();
  // flag != 0 shows the pointer, 0 hides it; the flag becomes 1 or 2.
  void mouseShow(int& flag);
  void mouseSetPos(int x, int y);
  void mouseRangeX(int minimum, int maximum);
  void mouseRangeY(int minimum, int maximum);

  const std::array<std::uint16_t, 56>& driverThunk() const { return thunk_; }

 private:
  // Carries out one driver function; the inputs are read before any output is written.
  int driverCall(int ax, int bx, int cx, int dx, int& outBx, int& outCx, int& outDx);

  Host& host_;
  Screen& screen_;
  const Language& language_;
  std::array<std::uint16_t, 56> thunk_{};
};

}  // namespace zok
