#include "table/color_dialog.hpp"

#include "table/presentation.hpp"

namespace zok {
namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButtonAlone = 2;
constexpr double kStepSeconds = 0.3;

void paintBox(Game& g, std::int16_t color) {
  hidePointer(g);
  paintIndicator(g, screenColorOf(color));
  showPointer(g);
}

// Left clicks step red, yellow, green, blue, red ...; a held button steps on
// every 0.3 s. Both buttons together do nothing.
std::int16_t stepColorsUntilAccepted(Game& g, std::int16_t shown) {
  MouseService& mouse = g.p.mouse;
  while (mouse.mouseButtons != kRightButtonAlone) {
    mouse.mousePoll();
    if (mouse.mouseButtons != kLeftButton) continue;
    shown = static_cast<std::int16_t>(shown % 4 + 1);
    tone(g, 300.0 * shown, 2);
    paintBox(g, shown);
    g.p.clock.waitSeconds(kStepSeconds);
  }
  return shown;
}

}  // namespace

std::int16_t colorDialog(Game& g) {
  MouseService& mouse = g.p.mouse;
  mouse.mouseRangeX(kColorDialogRange.minX, kColorDialogRange.maxX);
  mouse.mouseRangeY(kColorDialogRange.minY, kColorDialogRange.maxY);
  for (int a = 40; a <= 280; a += 60) tone(g, 10.0 * a, 0.5);
  std::int16_t color = CardColor::Red;
  paintBox(g, color);
  if (g.s.humanCount > 1) color = stepColorsUntilAccepted(g, color);
  mouse.mouseRangeX(0, 639);
  mouse.mouseRangeY(0, 479);
  mouse.mouseSetPos(kPointerHome.x, kPointerHome.y);
  for (int f = 3000; f >= 600; f -= 600) tone(g, f, 0.2);
  return color;
}

std::int16_t askColorOnTable(Game& g) {
  showPointer(g);
  const std::int16_t color = colorDialog(g);
  hidePointer(g);
  return color;
}

}  // namespace zok
