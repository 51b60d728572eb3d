/*
 * Finds a top-level window by its title among the root window's direct children and sends it a
 * client message, over an X connection that is opened and closed within the one call.
 */
#include "tests/host_sdl/x_messages.hpp"

#include <X11/Xlib.h>

namespace zok::test {

unsigned long windowNamed(Display* display, const std::string& name) {
  Window root = 0, parent = 0, found = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
    return 0;
  // The first match ends the search. XQueryTree lists children from the bottom of the stack up, so
  // of two windows with the same title the lower one is taken.
  for (unsigned i = 0; i < count && found == 0; ++i) {
    char* title = nullptr;
    if ((XFetchName(display, children[i], &title) != 0) && title) {
      if (name == title) found = children[i];
      XFree(title);
    }
  }
  if (children) XFree(children);
  return found;
}

void sendMessage(Display* display, unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "ZOK_TEST_WAKEUP", False);
  event.xclient.format = 8;
  XSendEvent(display, window, False, NoEventMask, &event);
}

bool sendMessageToWindowNamed(const std::string& name) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const Window window = windowNamed(display, name);
  if (window != 0) sendMessage(display, window);
  XSync(display, False);
  XCloseDisplay(display);
  return window != 0;
}

}  // namespace zok::test
