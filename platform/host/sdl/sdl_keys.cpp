/*
 * Turns SDL key presses and typed text into the strings SdlHost queues as keys. Key-down events go
 * through keyForPress and text events through cp437ForText, so a press that also types a character
 * must come back empty from the first, or it would be queued twice.
 */
#include "platform/host/sdl/sdl_keys.hpp"

#include <cstring>

#include "platform/cp437.hpp"

namespace zok {
namespace {

std::string scanCode(int code) {
  // Built by count: a string made from the literal "\0" would end at the zero and be empty.
  return std::string(1, '\0') + static_cast<char>(code);
}

struct ScanKey {
  SDL_Scancode key;
  SDL_Scancode keypadKey;  // the same key on the number pad without Num Lock
  int code;
};

constexpr ScanKey kScanKeys[] = {
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, 71},   {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, 73}, {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, 77},  {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, 80},   {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, 83},
};

}  // namespace

std::string keyForPress(const SDL_Keysym& key) {
  switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return "\r";
    case SDL_SCANCODE_ESCAPE:
      return "\x1b";
    case SDL_SCANCODE_BACKSPACE:
      return "\b";
    case SDL_SCANCODE_TAB:
      return "\t";
    default:
      break;
  }
  if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F10) {
    // SDL numbers F1 to F10 consecutively, so F3 gives 59 + 2 = 61.
    return scanCode(59 + (key.scancode - SDL_SCANCODE_F1));
  }
  const bool numLock = (key.mod & KMOD_NUM) != 0;
  for (const ScanKey& k : kScanKeys) {
    // With Num Lock on, keypad digits match nothing here and arrive as text instead.
    if (key.scancode == k.key || (!numLock && key.scancode == k.keypadKey)) return scanCode(k.code);
  }
  return "";
}

std::string cp437ForText(const char* utf8) {
  return toCp437(std::string_view(utf8, std::strlen(utf8)));
}

}  // namespace zok
