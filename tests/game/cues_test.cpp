/*
 * Checks the scope guards that pair an opening call with a closing one: for showing, hiding and
 * confining the pointer, and for a presenter's begin and end. A guard makes its first call when it
 * is constructed and its closing call when its scope is left normally. The pointer tests read the
 * outcome from the virtual host, while the presenter test compares the order of the noted calls.
 */
#include "game/cues.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/table_places.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

class PointerGuards : public ::testing::Test {
 protected:
  PointerGuards() { rig.platform.mouse.mouseInit(); }
  bool visible() { return rig.host.pointer().visible(); }

  // Declared before the game, which is built on this rig's platform and so has to be destroyed
  // first.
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

// A wait that ends the program throws through the scope: the hand-written
// pairs made no closing call then, and the guards make none either.
TEST_F(PointerGuards, AScopeLeftByAnExceptionMakesNoClosingCall) {
  const auto leftByThrow = [](auto&& guarded) {
    try {
      guarded();
    } catch (const std::runtime_error&) {
    }
  };
  showPointer(g);
  leftByThrow([&] {
    const PointerHidden hidden(g);
    throw std::runtime_error("the program ends");
  });
  EXPECT_FALSE(visible()) << "a hidden guard left by an exception";

  // Starts from the hidden pointer that the block above left behind. A closing call would hide it
  // again, so a visible pointer shows that none was made.
  leftByThrow([&] {
    const PointerShown shown(g);
    throw std::runtime_error("the program ends");
  });
  EXPECT_TRUE(visible()) << "a shown guard left by an exception";

  leftByThrow([&] {
    const PointerConfined inTheBox(g, kColorDialogRange);
    throw std::runtime_error("the program ends");
  });
  EXPECT_EQ(rig.host.pointer().range(), kColorDialogRange) << "a confined pointer";
}

class Steps {
 public:
  void begin(Game&) { calls.emplace_back("begin"); }
  void end(Game&) { calls.emplace_back("end"); }
  std::vector<std::string> calls;
};

// The closing call on every normal way out, early returns included, and
// none where an exception leaves the scope; the same inside a scope that an
// exception unwinds from further out.
TEST_F(PointerGuards, APresenterScopeClosesWhereItIsLeftNormally) {
  Steps steps;
  const auto scoped = [&](bool returnsEarly, bool throws) {
    const PresenterScope step(g, steps, &Steps::begin, &Steps::end);
    if (returnsEarly) return;
    if (throws) throw std::runtime_error("the program ends");
    steps.calls.emplace_back("work");
  };
  scoped(false, false);
  scoped(true, false);
  try {
    scoped(false, true);
  } catch (const std::runtime_error&) {
  }
  // Runs its callback from a destructor, so a whole scope opens and closes while another exception
  // is in flight. A guard that only asked whether some exception is active would leave out its
  // closing call here. The callback must not throw, since an exception leaving this destructor
  // ends the program.
  struct ScopedWhileUnwinding {
    explicit ScopedWhileUnwinding(std::function<void()> then) : run(std::move(then)) {}
    ScopedWhileUnwinding(const ScopedWhileUnwinding&) = delete;
    ScopedWhileUnwinding& operator=(const ScopedWhileUnwinding&) = delete;
    ~ScopedWhileUnwinding() { run(); }
    std::function<void()> run;
  };
  try {
    const ScopedWhileUnwinding unwinding{[&] { scoped(false, false); }};
    throw std::runtime_error("further out");
  } catch (const std::runtime_error&) {
  }
  // The four scopes in turn: begin, work, end; begin, end for the early return; begin alone for
  // the throw; then begin, work, end during the unwinding.
  EXPECT_EQ(steps.calls, (std::vector<std::string>{"begin", "work", "end", "begin", "end", "begin",
                                                   "begin", "work", "end"}));
}

}  // namespace
}  // namespace zok
