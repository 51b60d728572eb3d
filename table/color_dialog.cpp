/*
 * Lets the human pick one of four colours with the mouse. Red is set and painted first, then left
 * clicks step on until a reading shows the right button alone. requestedColor drives the steps,
 * its screen colour fills the box, and the top pile card takes over the result.
 */
#include "table/color_dialog.hpp"

#include "table/presentation.hpp"

namespace zok {
namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButtonAlone = 2;
constexpr double kStepSeconds = 0.3;

void paintBox(Game& g, int colour) {
  hidePointer(g);
  paintIndicator(g, colour);
  showPointer(g);
}

void showColor(Game& g, std::int16_t color) {
  g.s.requestedColor = color;
  g.s.requestedScreenColor = screenColorOf(color);
  paintBox(g, g.s.requestedScreenColor);
}

// Left clicks step red, yellow, green, blue, red ...; a held button steps on
// every 0.3 s. Both buttons together do nothing.
void stepColorsUntilAccepted(Game& g) {
  MouseService& mouse = g.p.mouse;
  while (mouse.mouseButtons != kRightButtonAlone) {
    mouse.mousePoll();
    if (mouse.mouseButtons != kLeftButton) continue;
    // Colours run 1-4: 1 % 4 + 1 = 2, while 4 % 4 + 1 = 1 wraps back to red.
    const auto next = static_cast<std::int16_t>(g.s.requestedColor % 4 + 1);
    g.s.requestedColor = next;
    g.s.requestedScreenColor = screenColorOf(next);
    tone(g, 300.0 * next, 2);
    paintBox(g, g.s.requestedScreenColor);
    g.p.clock.waitSeconds(kStepSeconds);
    g.s.pile[1].color = g.s.requestedColor;
  }
}

}  // namespace

void colorDialog(Game& g) {
  MouseService& mouse = g.p.mouse;
  mouse.mouseRangeX(209, 234);
  mouse.mouseRangeY(229, 251);
  for (int a = 40; a <= 280; a += 60) tone(g, 10.0 * a, 0.5);
  showColor(g, CardColor::Red);
  if (g.s.humanCount > 1) stepColorsUntilAccepted(g);
  // Needed when no step was made: the loop writes the pile only after a click.
  g.s.pile[1].color = g.s.requestedColor;
  mouse.mouseRangeX(0, 639);
  mouse.mouseRangeY(0, 479);
  mouse.mouseSetPos(320, 350);
  for (int f = 3000; f >= 600; f -= 600) tone(g, f, 0.2);
}

}  // namespace zok
