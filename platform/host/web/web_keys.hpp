#pragma once
// Keys of a web page as the PC keyboard delivered them, the same as the
// window host gives: one code-page-437 character, or code 0 followed by the
// key's scan code.
#include <string>
#include <string_view>

namespace zok {

struct PageKey {
  std::string_view key;  // the DOM key value: "a", "ä", "Enter", "ArrowLeft", ...
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The game's key for a key press of the page; empty when the press means
// nothing to the game (a shortcut, a modifier key on its own). A character
// outside the code page becomes "?", as in the window. AltGr arrives as
// Ctrl+Alt and still types its character.
std::string keyForPage(const PageKey& press);

// The page's name of the key that gives the game this key ("Escape" for
// "\x1b", "j" for "j"): what the page's own buttons type. Empty for a key no
// button types (a scan code, a character beyond ASCII).
std::string pageKeyFor(std::string_view gameKey);

// Whether the page should keep the key's usual effect in the browser as well
// (the function keys: F5 still reloads, F11 still goes full screen).
bool browserKeepsKey(std::string_view key);

}  // namespace zok
