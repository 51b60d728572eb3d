// How the program ends when an X request reaches the server after the
// window has gone. SDL wakes its event wait with a message to the window,
// sent over an X connection of its own; the event that woke it may end the
// program, and the server may take the message only after the window was
// destroyed on the other connection. Here that late message comes, on
// purpose, after the host has ended, from a connection of the test's own.
// Needs a display: run under Xvfb by tests/program/sdl_host_test.sh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "platform/host/sdl/sdl_host.hpp"
#include "tests/host_sdl/window_host_test.hpp"
#include "tests/host_sdl/x_messages.hpp"

// Last: its macros (None, Bool, ...) would clash with the names above.
#include <X11/Xlib.h>

namespace zok {
namespace {

using test::sendMessage;
using test::windowNamed;

// Opens the window host, notes its X window, and ends the host again.
Window windowOfAHostThatEnded() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  Window window = 0;
  {
    SdlHost host(test::smallWindow());
    window = windowNamed(display, "ZOK");
  }
  XCloseDisplay(display);
  return window;
}

// A window of another program's that is gone.
Window windowNotOurs(Display* display) {
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(display, window);
  return window;
}

struct LateRequestCase {
  std::string name;
  // The late request from a connection of its own; the host's window given.
  std::function<void(Display*, Window)> request;
  int status;  // how the program ends
  std::string said;
};

std::ostream& operator<<(std::ostream& out, const LateRequestCase& c) {
  return out << c.name;
}

// Makes the request, waits for the server's answer, and ends with status 0
// if the program is still there.
void requestLate(const LateRequestCase& c, Window gone) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) std::exit(2);
  c.request(display, gone);
  XSync(display, False);
  std::exit(0);
}

class SdlHostLateRequest : public testing::TestWithParam<LateRequestCase> {};

TEST_P(SdlHostLateRequest, OnlyAMessageToTheWindowGoneIsHarmless) {
  if (!test::testDisplayGiven()) GTEST_SKIP() << test::kNeedsTestDisplay;
  const Window gone = windowOfAHostThatEnded();
  ASSERT_NE(gone, 0u) << "no window named ZOK was seen";
  EXPECT_EXIT(requestLate(GetParam(), gone), testing::ExitedWithCode(GetParam().status),
              GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, SdlHostLateRequest,
    testing::Values(LateRequestCase{"MessageToTheWindowGone", sendMessage, 0, ""},
                    LateRequestCase{"OtherRequestOnTheWindowGone",
                                    [](Display* d, Window gone) { XMapWindow(d, gone); }, 1,
                                    "BadWindow.*X_MapWindow"},
                    LateRequestCase{"MessageToAWindowNotOurs",
                                    [](Display* d, Window) { sendMessage(d, windowNotOurs(d)); }, 1,
                                    "BadWindow.*X_SendEvent"}),
    [](const testing::TestParamInfo<LateRequestCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zok
