#pragma once
// Messages to the program's window from an X connection of the test's own,
// as another client on the desktop sends them.
#include <string>

// Xlib's Display, by its own name: Xlib's header has macros that would
// clash with the tests' names.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): Xlib's name, declared as it has it

namespace zok::test {

// The top-level window named `name`, or 0.
unsigned long windowNamed(_XDisplay* display, const std::string& name);
// A client message, as SDL's own wake-up is; the window's owner gets it
// whatever events it asked for.
void sendMessage(_XDisplay* display, unsigned long window);
// The same to the top-level window named `name`, over a connection opened
// for it; false if there is no display or no such window.
bool sendMessageToWindowNamed(const std::string& name);

}  // namespace zok::test
