#pragma once
// Tests that open a window need a display: tests/program/sdl_host_test.sh
// runs them under Xvfb with ZOK_TEST_DISPLAY=1; elsewhere they are skipped,
// so that no window opens on a developer's desktop in the middle of a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/host/sdl/sdl_host.hpp"

namespace zok::test {

inline bool testDisplayGiven() {
  return std::getenv("ZOK_TEST_DISPLAY") != nullptr;
}

inline constexpr const char* kNeedsTestDisplay =
    "needs a display; tests/program/sdl_host_test.sh runs it under Xvfb";

// A window of the picture's own size.
inline SdlHostOptions smallWindow() {
  SdlHostOptions options;
  options.scale = 1;
  return options;
}

// A fixture with the window host open, or skipped without a display; a
// fixture built on it calls its SetUp first and returns if it skipped.
class WindowHostTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!testDisplayGiven()) GTEST_SKIP() << kNeedsTestDisplay;
    host = std::make_unique<SdlHost>(smallWindow());
  }

  std::unique_ptr<SdlHost> host;
};

}  // namespace zok::test
