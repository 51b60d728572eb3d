#pragma once
// Desktop keys as the PC keyboard delivered them: one code-page-437
// character, or code 0 followed by the key's scan code.
#include <SDL.h>

#include <string>

namespace zok {

// The key for a key press that produces no text (Enter, Escape, cursor and
// function keys, ...); empty when the press means nothing to the game.
std::string keyForPress(const SDL_Keysym& key);

// Typed text in UTF-8 as code-page-437 characters, one key each.
std::string cp437ForText(const char* utf8);

}  // namespace zok
