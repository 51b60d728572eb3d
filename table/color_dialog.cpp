#include "table/color_dialog.hpp"

#include "game/spoken_cards.hpp"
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

// One step to the colour, as a left click makes it.
void stepTo(Game& g, std::int16_t color) {
  g.s.requestedColor = color;
  g.s.requestedScreenColor = screenColorOf(color);
  tone(g, 300.0 * color, 2);
  paintBox(g, g.s.requestedScreenColor);
  announce(g.p.speech, SpeechKind::Cursor, Said::ColorStep, spokenColor(color));
  g.p.clock.waitSeconds(kStepSeconds);
  g.s.pile[1].color = g.s.requestedColor;
}

// An addition: the keys of the dialog. Right and Down step on as a left
// click does, Left and Up step back, Enter takes the colour as the right
// button does. Other keys stay waiting for whoever reads them after.
enum class DialogKey { None, Next, Back, Take };

DialogKey takeDialogKey(Game& g) {
  const std::string key =
      g.p.keyboard.takeKeyAmong({scan::key(scan::kRight), scan::key(scan::kDown),
                                 scan::key(scan::kLeft), scan::key(scan::kUp), "\r"});
  if (key.empty()) return DialogKey::None;
  if (key == "\r") return DialogKey::Take;
  const bool next = key == scan::key(scan::kRight) || key == scan::key(scan::kDown);
  return next ? DialogKey::Next : DialogKey::Back;
}

// Left clicks step red, yellow, green, blue, red ...; a held button steps on
// every 0.3 s. Both buttons together do nothing.
void stepColorsUntilAccepted(Game& g) {
  MouseService& mouse = g.p.mouse;
  while (mouse.mouseButtons != kRightButtonAlone) {
    mouse.mousePoll();
    const std::int16_t color = g.s.requestedColor;
    switch (takeDialogKey(g)) {
      case DialogKey::Take:
        return;
      case DialogKey::Next:
        stepTo(g, static_cast<std::int16_t>(color % 4 + 1));
        continue;
      case DialogKey::Back:
        stepTo(g, static_cast<std::int16_t>((color + 2) % 4 + 1));
        continue;
      case DialogKey::None:
        break;
    }
    if (mouse.mouseButtons != kLeftButton) continue;
    stepTo(g, static_cast<std::int16_t>(color % 4 + 1));
  }
}

}  // namespace

void colorDialog(Game& g) {
  MouseService& mouse = g.p.mouse;
  mouse.mouseRangeX(209, 234);
  mouse.mouseRangeY(229, 251);
  for (int a = 40; a <= 280; a += 60) tone(g, 10.0 * a, 0.5);
  showColor(g, CardColor::Red);
  if (g.s.humanCount > 1) {
    announce(g.p.speech, SpeechKind::Screen, Said::ColorDialog, spokenColor(CardColor::Red));
    stepColorsUntilAccepted(g);
  }
  g.s.pile[1].color = g.s.requestedColor;
  mouse.mouseRangeX(0, 639);
  mouse.mouseRangeY(0, 479);
  mouse.mouseSetPos(320, 350);
  for (int f = 3000; f >= 600; f -= 600) tone(g, f, 0.2);
}

}  // namespace zok
