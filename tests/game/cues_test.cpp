#include "game/cues.hpp"

#include <gtest/gtest.h>

#include "game/table_places.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

class PointerGuards : public ::testing::Test {
 protected:
  PointerGuards() { rig.platform.mouse.mouseInit(); }
  bool visible() { return rig.host.pointer().visible(); }

  test::TestRig rig;
  Game g{rig.platform};
};

TEST_F(PointerGuards, AHiddenGuardShowsThePointerAgainAtItsEnd) {
  showPointer(g);
  ASSERT_TRUE(visible());
  {
    const PointerHidden hidden(g);
    EXPECT_FALSE(visible());
  }
  EXPECT_TRUE(visible());
}

TEST_F(PointerGuards, AShownGuardHidesThePointerAgainAtItsEnd) {
  showPointer(g);
  hidePointer(g);
  ASSERT_FALSE(visible());
  {
    const PointerShown shown(g);
    EXPECT_TRUE(visible());
  }
  EXPECT_FALSE(visible());
}

TEST_F(PointerGuards, AConfinedPointerHasTheWholeScreenAgainAfterwards) {
  {
    const PointerConfined inTheBox(g, kColorDialogRange);
    EXPECT_EQ(rig.host.pointer().range(), kColorDialogRange);
  }
  EXPECT_EQ(rig.host.pointer().range(), PointerRange{});
}

}  // namespace
}  // namespace zok
