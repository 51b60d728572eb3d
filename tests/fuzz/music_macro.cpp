// The music macro language: each line of the input is a melody string,
// played one after the other on the headless host's speaker (waits in the
// foreground take no real time there).
#include <cstdint>
#include <string_view>

#include "platform/fatal.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "platform/music_macro.hpp"
#include "platform/sound.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zok::VirtualHost host;
  zok::Sound sound(host);
  zok::MusicMacro music(sound);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      music.play(text.substr(0, end));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
  } catch (const zok::ProgramExit&) {
    // The host's time limit: hours of music.
  }
  return 0;
}
