// The drawing macro language: each line of the input is a command string,
// run one after the other against the persistent state (as the font's
// strings follow a positioning string), with variables to reference.
#include <cstdint>
#include <string_view>

#include "platform/draw_macro.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zok::Framebuffer picture;
  zok::Screen screen(picture);
  zok::DrawMacro macro(screen);
  const zok::DrawMacro::Variables variables = {{"angle", 180}, {"colour", 4}, {"scale", 8},
                                               {"x", 600},     {"y", -20},    {"big", 1 << 30}};
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    macro.run(text.substr(0, end), variables);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return 0;
}
