/*
 * Puts an Xlib error handler in front of the one already set. It drops a BadWindow error from a
 * SendEvent request whose window was noted here, and hands every other error to the earlier
 * handler. Without X11 both functions do nothing.
 */
#include "platform/host/sdl/late_wakeups.hpp"

#ifdef ZOK_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <mutex>
#include <vector>
#endif

namespace zok {

#ifdef ZOK_HAVE_X11
namespace {

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): Xlib's handler takes no context
std::mutex windowsMutex;
// Ids stay listed after a window closes, since the error to be recognised arrives only then.
std::vector<Window> wakeupWindows;  // every window this program opened
XErrorHandler passedOn = nullptr;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

bool isWakeupWindow(XID id) {
  const std::lock_guard lock(windowsMutex);
  return std::find(wakeupWindows.begin(), wakeupWindows.end(), id) != wakeupWindows.end();
}

// A message sent to one of the program's windows after it went.
bool isLateWakeup(const XErrorEvent& error) {
  return error.error_code == BadWindow && error.request_code == X_SendEvent &&
         isWakeupWindow(error.resourceid);
}

int onXError(Display* display, XErrorEvent* error) {
  if (isLateWakeup(*error)) return 0;
  return passedOn(display, error);
}

}  // namespace

void forgiveLateWakeups() {
  static std::once_flag installed;
  // Once only: a second call would get onXError back as the earlier handler, and passing an error
  // on would recurse without end.
  std::call_once(installed, [] { passedOn = XSetErrorHandler(&onXError); });
}

void noteWakeupWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_X11) return;
  const std::lock_guard lock(windowsMutex);
  wakeupWindows.push_back(info.info.x11.window);
}

#else

void forgiveLateWakeups() {}
void noteWakeupWindow(SDL_Window*) {}

#endif

}  // namespace zok
