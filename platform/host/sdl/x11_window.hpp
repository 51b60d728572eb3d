#pragma once
// What the X server knows of the window and SDL 2 does not tell: its real
// size (a full screen that no window manager grants leaves the window at
// its old size while SDL takes the size it asked for) and whether other
// windows cover it wholly. Off X11 there is nothing to ask.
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

}  // namespace zok
