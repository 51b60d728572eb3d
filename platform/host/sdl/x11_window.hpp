#pragma once
// What the X server knows of the window and SDL 2 does not tell: its real
// size (a full screen that no window manager grants leaves the window at
// its old size while SDL takes the size it asked for) and whether other
// windows cover it wholly. Off X11 there is nothing to ask. And a wait for
// what the server sends, which costs one call where SDL's makes several.
#include <SDL.h>

#include <optional>

namespace zok {

// The window's size in points as the X server has it; false off X11.
bool realWindowSize(SDL_Window* window, int& width, int& height);
// From now on the X server says when the window becomes wholly covered and
// when it is seen again; SDL passes that on as an SDL_SYSWMEVENT.
void watchCovering(SDL_Window* window);
// What such an event says of the window: true wholly covered, false seen
// (in part at least); nothing for every other event.
std::optional<bool> coveringChange(const SDL_Event& event, SDL_Window* window);
// Sleeps until the X server has sent something for SDL to take in (true) or
// `seconds` have passed (false); true also when a signal ended the sleep, so
// that SDL can turn it into a quit. Nothing off X11 or when the connection
// cannot be waited on: SDL's own wait is the way then.
std::optional<bool> waitForDisplay(SDL_Window* window, double seconds);

}  // namespace zok
