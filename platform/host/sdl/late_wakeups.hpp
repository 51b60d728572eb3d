#pragma once
// SDL ends its wait for an event by sending a message to the window over an
// X connection of its own. When the event that woke it ends the program
// (Escape, the window closed), the X server may take that message only after
// the window has gone: its connections are served in no fixed order, and on
// a busy machine that happens. The error that comes back is harmless, but
// Xlib's default answer to any error is to end the program with status 1.
// These keep that one error quiet and pass every other X error on.
#include <SDL.h>

namespace zok {

// Before SDL starts its video: SDL keeps the handler it finds and puts it
// back before it closes its connections, where the late error is read.
void forgiveLateWakeups();
// The window a late wakeup may be addressed to (nothing off X11).
void noteWakeupWindow(SDL_Window* window);

}  // namespace zok
