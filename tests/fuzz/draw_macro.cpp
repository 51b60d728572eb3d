// The drawing macro language: each line of the input is a command string,
// run one after the other against the persistent state (as the font's
// strings follow a positioning string), with variables to reference on
// every other line. Each string runs on a macro with the speed caches of
// the platform and on one without; both must leave the same pixels, pen and
// settings.
#include <cstdint>
#include <string_view>

#include "platform/draw_macro.hpp"
#include "platform/fill_memo.hpp"
#include "platform/macro_replay.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zok::Framebuffer picture, plainPicture;
  plainPicture.pixels = picture.pixels;
  zok::Screen screen(picture);
  zok::FillMemo memo;
  screen.fillMemo = &memo;
  zok::MacroReplay replay(screen);
  zok::DrawMacro macro(screen, &replay);
  zok::Screen plainScreen(plainPicture);
  zok::DrawMacro plain(plainScreen);
  const zok::DrawMacro::Variables variables = {{"angle", 180}, {"colour", 4}, {"scale", 8},
                                               {"x", 600},     {"y", -20},    {"big", 1 << 30}};
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool withVariables = true; !text.empty(); withVariables = !withVariables) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (withVariables) {
      macro.run(line, variables);
      plain.run(line, variables);
    } else {
      macro.run(line);
      plain.run(line);
    }
    if (picture.pixels != plainPicture.pixels || screen.pen.x != plainScreen.pen.x ||
        screen.pen.y != plainScreen.pen.y || macro.colour() != plain.colour() ||
        macro.scale() != plain.scale() || macro.angleDegrees() != plain.angleDegrees()) {
      __builtin_trap();
    }
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return 0;
}
