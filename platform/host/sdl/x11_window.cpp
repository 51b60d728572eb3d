/*
 * Asks the X server about SDL's window over SDL's own connection: its real size, whether other
 * windows cover it, and whether something has arrived to be taken in. x11Window gives the
 * functions the display and the window id; where it finds none, they do nothing or return false or
 * an empty optional. watchCovering has to run before coveringChange can see a visibility event.
 * Built without X11, the stubs at the end give those same answers.
 */
#include "platform/host/sdl/x11_window.hpp"

#ifdef ZOK_HAVE_X11
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <X11/Xlib.h>
#endif

namespace zok {

#ifdef ZOK_HAVE_X11
namespace {

bool x11Window(SDL_Window* window, Display*& display, Window& id) {
  SDL_SysWMinfo info;
  // SDL reads the version before it fills the structure and refuses a caller that left it unset.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_X11)
    return false;
  display = info.info.x11.display;
  id = info.info.x11.window;
  return true;
}

}  // namespace

bool realWindowSize(SDL_Window* window, int& width, int& height) {
  Display* display = nullptr;
  Window id = 0;
  if (!x11Window(window, display, id)) return false;
  Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  // Zero means the request failed; the caller's width and height then stay as they were.
  if (XGetGeometry(display, id, &root, &x, &y, &w, &h, &border, &depth) == 0) return false;
  width = static_cast<int>(w), height = static_cast<int>(h);
  return true;
}

void watchCovering(SDL_Window* window) {
  Display* display = nullptr;
  Window id = 0;
  XWindowAttributes attributes{};
  // XSelectInput replaces this client's whole event mask for the window, so the mask in force has
  // to be read first.
  if (!x11Window(window, display, id) || (XGetWindowAttributes(display, id, &attributes) == 0))
    return;
  // The events SDL asked for stay; only the covering ones come in addition.
  XSelectInput(display, id, attributes.your_event_mask | VisibilityChangeMask);
  // SDL leaves these events off by default.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::optional<bool> coveringChange(const SDL_Event& event, SDL_Window* window) {
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg) return std::nullopt;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != VisibilityNotify) {
    return std::nullopt;
  }
  Display* display = nullptr;
  Window id = 0;
  const XVisibilityEvent& visibility = message.msg.x11.event.xvisibility;
  if (!x11Window(window, display, id) || visibility.window != id) return std::nullopt;
  // Partly covered and uncovered both give false.
  return visibility.state == VisibilityFullyObscured;
}

// Requests made since SDL last looked (a warp, a confinement) go out before
// the sleep, and events Xlib has read already are not slept on.
std::optional<bool> waitForDisplay(SDL_Window* window, double seconds) {
  Display* display = nullptr;
  Window id = 0;
  if (!x11Window(window, display, id)) return std::nullopt;
  XFlush(display);
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  // Rounding up keeps a very short positive wait from becoming none; 1.5 s becomes 1 s and
  // 500,000,000 ns.
  const auto nanoseconds = static_cast<long long>(std::ceil(std::max(0.0, seconds) * 1e9));
  const timespec timeout{static_cast<time_t>(nanoseconds / 1'000'000'000),
                         static_cast<long>(nanoseconds % 1'000'000'000)};
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  const int ready = ppoll(&connection, 1, &timeout, nullptr);
  if (ready < 0 && errno != EINTR) return std::nullopt;
  // An interrupted wait arrives here as -1 and so counts as true; only a timeout, 0, gives false.
  return ready != 0;
}

#else

bool realWindowSize(SDL_Window*, int&, int&) {
  return false;
}
void watchCovering(SDL_Window*) {}
std::optional<bool> coveringChange(const SDL_Event&, SDL_Window*) {
  return std::nullopt;
}
std::optional<bool> waitForDisplay(SDL_Window*, double) {
  return std::nullopt;
}

#endif

}  // namespace zok
