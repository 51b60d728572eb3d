// A window that other windows cover wholly is shown nothing, as a hidden
// one; seen again, it gets the picture as it is then. The cover is a window
// of the test's own on a connection of its own, as another program's would
// be. Needs a display: run under Xvfb by tests/program/sdl_host_test.sh.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "platform/clock.hpp"
#include "platform/host/sdl/sdl_host.hpp"
#include "tests/host_sdl/window_host_test.hpp"

// Last: its macros (None, Bool, ...) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zok {
namespace {

// Events come from the X server when it gets round to them; this is only
// the limit after which the test gives up.
constexpr double kPatienceSeconds = 30;

// Polls, changing the picture each time, until `done` or patience ends.
bool pollUntil(SdlHost& host, const std::function<bool()>& done) {
  const auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (std::chrono::steady_clock::now() - start >
        std::chrono::duration<double>(kPatienceSeconds)) {
      return false;
    }
    ++host.framebuffer().version;
    host.poll();
  }
  return true;
}

// The colour of the screen's middle pixel, as 0xRRGGBB.
unsigned long middleOfTheScreen(Display* display) {
  const Window root = DefaultRootWindow(display);
  const int screen = DefaultScreen(display);
  XImage* image = XGetImage(display, root, DisplayWidth(display, screen) / 2,
                            DisplayHeight(display, screen) / 2, 1, 1, AllPlanes, ZPixmap);
  if (!image) return ~0ul;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
  XDestroyImage(image);
  return pixel;
}

// A window over the whole screen, placed by no window manager.
Window coverTheScreen(Display* display) {
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display, screen);
  const Window cover =
      XCreateWindow(display, DefaultRootWindow(display), 0, 0, DisplayWidth(display, screen),
                    DisplayHeight(display, screen), 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  return cover;
}

class SdlHostCoveredWindow : public test::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    if (IsSkipped()) return;
    host->pointer().setVisible(false);
    ASSERT_TRUE(display);
    ASSERT_TRUE(pollUntil(*host, [&] { return middleOfTheScreen(display.get()) == 0; }))
        << "the window shows its black picture in the screen's middle";
  }

  std::unique_ptr<Display, int (*)(Display*)> display{XOpenDisplay(nullptr), XCloseDisplay};
};

TEST_F(SdlHostCoveredWindow, IsShownNothingAndGetsThePictureOfThenWhenSeenAgain) {
  SdlHost& host = *this->host;
  const Window cover = coverTheScreen(display.get());
  ASSERT_TRUE(pollUntil(host, [&] { return host.hidden(); })) << "the host saw the cover";

  const std::uint64_t presented = host.presentedFrames();
  host.framebuffer().pixels.fill(4);  // dark red, 0xAA0000
  for (int i = 0; i < 100; ++i) {
    ++host.framebuffer().version;
    host.poll();
  }
  EXPECT_EQ(host.presentedFrames(), presented) << "no picture while covered";

  XUnmapWindow(display.get(), cover);
  XSync(display.get(), False);
  ASSERT_TRUE(pollUntil(host, [&] { return !host.hidden(); })) << "the host saw the window again";
  EXPECT_TRUE(pollUntil(host, [&] { return middleOfTheScreen(display.get()) == 0xAA0000; }))
      << "the picture drawn while covered shows";
  EXPECT_GT(host.presentedFrames(), presented);
  XDestroyWindow(display.get(), cover);
  XSync(display.get(), False);
}

// Covered, the host ran its polls up to a quarter second ahead of the real
// clock. Seen again, a picture drawn in a frame that already showed one
// goes out at the next frame of the real clock, not once the game's clock
// has come round to it: a wait begun while it waits ends by then.
TEST_F(SdlHostCoveredWindow, SeenAgainShowsTheNextPictureAtTheNextRealFrame) {
  SdlHost& host = *this->host;
  // The host's clock against the real one (to within the frame it may be
  // ahead now).
  const double before = host.now();
  const auto start = std::chrono::steady_clock::now();
  const auto aheadOfReal = [&] {
    return host.now() - before -
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // Rarely a frame ends between the picture shown and the next one drawn (a
  // busy machine); then nothing waits for a picture, and it is tried again.
  bool seen = false;
  for (int round = 0; round < 5 && !seen; ++round) {
    const Window cover = coverTheScreen(display.get());
    ASSERT_TRUE(pollUntil(host, [&] { return host.hidden(); })) << "the host saw the cover";
    ASSERT_TRUE(pollUntil(host, [&] { return aheadOfReal() > 0.15; })) << "the polls ran ahead";
    XDestroyWindow(display.get(), cover);
    XSync(display.get(), False);
    ASSERT_TRUE(pollUntil(host, [&] { return !host.hidden(); })) << "the host saw the window";

    const std::uint64_t presented = host.presentedFrames();
    while (host.presentedFrames() == presented) {
      ++host.framebuffer().version;
      host.pollWithoutWait();
    }
    const SdlHost::WaitRecord earlier = host.lastWaitForAPicture();
    ++host.framebuffer().version;
    host.sleepUntil(host.now() + 0.001);
    const SdlHost::WaitRecord& wait = host.lastWaitForAPicture();
    if (wait.from == earlier.from) continue;
    seen = true;
    EXPECT_LE(wait.until, nextFrameStart(wait.from) + 1e-6)
        << "a wait from " << wait.from << " to " << wait.until;
  }
  EXPECT_TRUE(seen) << "a picture waited for the next frame";
}

}  // namespace
}  // namespace zok
