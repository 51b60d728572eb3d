#include "table/color_dialog.hpp"

#include "game/spoken_cards.hpp"
#include "table/presentation.hpp"

namespace zok {
namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButtonAlone = 2;
constexpr double kStepSeconds = 0.3;

void paintBox(Game& g, std::int16_t color) {
  const PointerHidden hidden(g);
  paintIndicator(g, screenColorOf(color));
}

// One step to the colour, as a left click makes it.
std::int16_t stepTo(Game& g, std::int16_t color) {
  tone(g, 300.0 * color, 2);
  paintBox(g, color);
  announce(g.p.speech, SpeechKind::Cursor, Said::ColorStep,
           spokenColor(g.p.speech.language(), color));
  g.p.clock.waitSeconds(kStepSeconds);
  return color;
}

// An addition: the keys of the dialog. Right and Down step on as a left
// click does, Left and Up step back, Enter takes the colour as the right
// button does. Other keys stay waiting for whoever reads them after.
enum class DialogKey { None, Next, Back, Take };

DialogKey takeDialogKey(Game& g) {
  // Right, Down, Left, Up (code 0 and the scan code), Enter.
  constexpr std::string_view kDialogKeys[] = {
      {"\0\x4d", 2}, {"\0\x50", 2}, {"\0\x4b", 2}, {"\0\x48", 2}, "\r"};
  const std::string key = g.p.keyboard.takeKeyAmong(kDialogKeys);
  if (key.empty()) return DialogKey::None;
  if (key == "\r") return DialogKey::Take;
  const bool next = key == scan::key(scan::kRight) || key == scan::key(scan::kDown);
  return next ? DialogKey::Next : DialogKey::Back;
}

// Left clicks step red, yellow, green, blue, red ...; a held button steps on
// every 0.3 s. Both buttons together do nothing.
std::int16_t stepColorsUntilAccepted(Game& g, std::int16_t shown) {
  MouseService& mouse = g.p.mouse;
  while (mouse.mouseButtons != kRightButtonAlone) {
    mouse.mousePoll();
    switch (takeDialogKey(g)) {
      case DialogKey::Take:
        return shown;
      case DialogKey::Next:
        shown = stepTo(g, static_cast<std::int16_t>(shown % 4 + 1));
        continue;
      case DialogKey::Back:
        shown = stepTo(g, static_cast<std::int16_t>((shown + 2) % 4 + 1));
        continue;
      case DialogKey::None:
        break;
    }
    if (mouse.mouseButtons != kLeftButton) continue;
    shown = stepTo(g, static_cast<std::int16_t>(shown % 4 + 1));
  }
  return shown;
}

}  // namespace

std::int16_t colorDialog(Game& g) {
  std::int16_t color = CardColor::Red;
  {
    const PointerConfined inTheBox(g, kColorDialogRange);
    for (int a = 40; a <= 280; a += 60) tone(g, 10.0 * a, 0.5);
    paintBox(g, color);
    if (g.s.humanCount > 1) {
      announce(g.p.speech, SpeechKind::Screen, Said::ColorDialog,
               spokenColor(g.p.speech.language(), color));
      color = stepColorsUntilAccepted(g, color);
    }
  }
  g.p.mouse.mouseSetPos(kPointerHome.x, kPointerHome.y);
  for (int f = 3000; f >= 600; f -= 600) tone(g, f, 0.2);
  return color;
}

std::int16_t askColorOnTable(Game& g) {
  const PointerShown shown(g);
  return colorDialog(g);
}

}  // namespace zok
