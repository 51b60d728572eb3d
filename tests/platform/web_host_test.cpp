// The web host's core against a page of the test's own: keys, the canvas's
// size and pointer mapping, the input queue, real-time waits and polls, the
// picture handed over, and the test mode's virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/clock.hpp"
#include "platform/host/poll_pace.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "platform/host/web/web_host.hpp"
#include "platform/host/web/web_keys.hpp"
#include "platform/host/web/web_view.hpp"
#include "tests/support/fake_web_page.hpp"

namespace zok {
namespace {

using test::FakeWebPage;

// Builds the two-character form of a key that has no character of its own: a zero byte, then the
// code, so scan(72) has length 2. The count constructor is needed because a literal "\0" would be
// read as a C string and give an empty one.
std::string scan(int code) {
  return std::string(1, '\0') + static_cast<char>(code);
}

// One key press and the string it must turn into. The name becomes part of the test's name, so it
// has to be unique and made of letters and digits. An empty expected string means the press gives
// the game nothing.
struct KeyCase {
  const char* name;
  PageKey press;
  std::string expected;
};

class PageKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(PageKeys, ArriveAsTheWindowGivesThem) {
  EXPECT_EQ(keyForPage(GetParam().press), GetParam().expected);
}

// The umlauts come in as page text and must leave as single bytes. F1 to F10 run from 59 to 68,
// while F11 gives nothing. Control alone suppresses a letter, but control together with alt is how
// AltGr arrives, so "@" has to survive it.
INSTANTIATE_TEST_SUITE_P(
    WebHost, PageKeys,
    testing::Values(
        KeyCase{"Letter", {"a"}, "a"}, KeyCase{"Capital", {"Q", false, false}, "Q"},
        KeyCase{"UmlautA", {"ä"}, "\x84"}, KeyCase{"UmlautO", {"ö"}, "\x94"},
        KeyCase{"UmlautU", {"ü"}, "\x81"}, KeyCase{"CapitalUmlaut", {"Ü"}, "\x9a"},
        KeyCase{"SharpS", {"ß"}, "\xe1"}, KeyCase{"Space", {" "}, " "},
        KeyCase{"Enter", {"Enter"}, "\r"}, KeyCase{"Escape", {"Escape"}, "\x1b"},
        KeyCase{"Backspace", {"Backspace"}, "\b"}, KeyCase{"Tab", {"Tab"}, "\t"},
        KeyCase{"Home", {"Home"}, scan(71)}, KeyCase{"Up", {"ArrowUp"}, scan(72)},
        KeyCase{"Left", {"ArrowLeft"}, scan(75)}, KeyCase{"Right", {"ArrowRight"}, scan(77)},
        KeyCase{"End", {"End"}, scan(79)}, KeyCase{"Down", {"ArrowDown"}, scan(80)},
        KeyCase{"Insert", {"Insert"}, scan(82)}, KeyCase{"Delete", {"Delete"}, scan(83)},
        KeyCase{"F1", {"F1"}, scan(59)}, KeyCase{"F10", {"F10"}, scan(68)},
        KeyCase{"F11", {"F11"}, ""}, KeyCase{"Shift", {"Shift"}, ""}, KeyCase{"Dead", {"Dead"}, ""},
        KeyCase{"CtrlShortcut", {"r", true, false}, ""},
        KeyCase{"CmdShortcut", {"r", false, false, true}, ""},
        KeyCase{"AltGrAt", {"@", true, true}, "@"}, KeyCase{"OutsideTheCodePage", {"€"}, "?"}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(WebHost, TheBrowserKeepsOnlyTheFunctionKeys) {
  EXPECT_TRUE(browserKeepsKey("F5"));
  EXPECT_TRUE(browserKeepsKey("F12"));
  EXPECT_FALSE(browserKeepsKey("Escape"));
  EXPECT_FALSE(browserKeepsKey("Backspace")) << "Backspace must not leave the page";
  EXPECT_FALSE(browserKeepsKey("ArrowDown")) << "the cursor keys must not scroll the page";
}

struct FitCase {
  const char* name;
  double width, height, ratio;
  double cssWidth, cssHeight;
  int factor;
  bool panelBeside;
};

class CanvasFit : public testing::TestWithParam<FitCase> {};

TEST_P(CanvasFit, TakesAWholeFactorOfDevicePixelsWhenItFillsThePage) {
  const FitCase& c = GetParam();
  const CanvasSize size = fitCanvas(c.width, c.height, c.ratio);
  EXPECT_NEAR(size.cssWidth, c.cssWidth, 1e-9);
  EXPECT_NEAR(size.cssHeight, c.cssHeight, 1e-9);
  EXPECT_EQ(size.factor, c.factor);
  EXPECT_EQ(size.panelBeside, c.panelBeside);
  EXPECT_NEAR(size.cssWidth * 3, size.cssHeight * 4, 1e-6) << "the aspect is kept";
}

INSTANTIATE_TEST_SUITE_P(
    WebHost, CanvasFit,
    testing::Values(FitCase{"ExactlyOneWithThePanel", 696, 480, 1, 640, 480, 1, true},
                    FitCase{"WideDesktop", 1920, 1000, 1, 1280, 960, 2, true},
                    FitCase{"FullHd", 1920, 1080, 1, 1280, 960, 2, true},
                    // Factor 2 would fill 1280 of 1474 pixels (87 %).
                    FitCase{"JustEnoughForTwo", 1530, 1000, 1, 1280, 960, 2, true},
                    // Factor 1 fills half the page: the picture is scaled to fit instead.
                    FitCase{"JustShortOfTwo", 1279, 900, 1, 1200, 900, 0, true},
                    FitCase{"HighDensityScreen", 1336, 960, 2, 1280, 960, 4, true},
                    FitCase{"ThreeHalvesRatio", 1000, 800, 1.5, 1280 / 1.5, 960 / 1.5, 2, false},
                    FitCase{"LaptopAt125Percent", 1536, 754, 1.25, 754 * 4 / 3.0, 754, 0, true},
                    FitCase{"LaptopAt150Percent", 1280, 610, 1.5, 610 * 4 / 3.0, 610, 0, true},
                    FitCase{"PhoneUpright", 390, 844, 3, 390, 292.5, 0, false},
                    FitCase{"PhoneOnItsSide", 844, 390, 3, 520, 390, 0, true},
                    FitCase{"SmallPhoneShrinks", 320, 400, 1, 320, 240, 0, false},
                    FitCase{"NoRatio", 696, 480, 0, 640, 480, 1, true}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(WebHost, PagePositionsMapBackToPicturePixels) {
  // At factor 2 every picture pixel covers two CSS pixels.
  EXPECT_EQ(pictureFromCanvas(0, 0, 1280, 960).x, 0);
  EXPECT_EQ(pictureFromCanvas(1.9, 1.9, 1280, 960).y, 0);
  EXPECT_EQ(pictureFromCanvas(2, 2, 1280, 960).x, 1);
  EXPECT_EQ(pictureFromCanvas(1279, 959, 1280, 960).x, 639);
  EXPECT_EQ(pictureFromCanvas(1279, 959, 1280, 960).y, 479);
  // -5 * 640 / 1280 is -2.5 and must be rounded down to -3. Cutting towards zero would turn
  // positions just beside the canvas into column 0.
  EXPECT_EQ(pictureFromCanvas(-5, 0, 1280, 960).x, -3) << "beside the canvas is off the picture";
  // Converting NaN or a number beyond the range of int is undefined in C++, so such values have to
  // be dealt with before the cast.
  EXPECT_EQ(pictureFromCanvas(NAN, 3, 1280, 960).x, 0);
  EXPECT_LT(pictureFromCanvas(-1e300, 0, 1280, 960).x, 0) << "far off does not overflow";
  EXPECT_EQ(pictureFromCanvas(5, 5, 0, 0).x, 0) << "a canvas not shown yet";
}

TEST(WebHost, ThePictureGoesToTheCanvasThroughThePalette) {
  Framebuffer picture;
  picture.at(0, 0) = 14;
  picture.at(1, 0) = 1;
  std::vector<std::uint32_t> rgba(kScreenWidth * kScreenHeight);
  expandToRgba(picture, rgba);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the words read as the bytes a page gets
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(rgba.data());
  EXPECT_EQ(std::vector<int>(bytes, bytes + 12),
            (std::vector<int>{255, 255, 85, 255, 0, 0, 170, 255, 0, 0, 0, 255}));
}

TEST(WebHost, APressAndItsReleaseThatArriveTogetherAreBothSeen) {
  PageInput input;
  PointerDevice pointer;
  KeyQueue keys;
  input.push(PageEvent::move(100, 200));
  input.push(PageEvent::press(101, 201, 1));
  input.push(PageEvent::typed("a"));
  input.push(PageEvent::release(102, 202, 1));
  input.push(PageEvent::press(103, 203, 2));
  input.applyTo(pointer, keys);
  EXPECT_EQ(pointer.buttons(), 1);
  EXPECT_EQ(pointer.x(), 101);
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()), std::vector<std::string>{"a"})
      << "keys after the press still come in";
  input.applyTo(pointer, keys);
  EXPECT_EQ(pointer.buttons(), 0);
  EXPECT_EQ(pointer.x(), 102);
  input.applyTo(pointer, keys);
  EXPECT_EQ(pointer.buttons(), 2);
  EXPECT_TRUE(input.empty());
}

TEST(WebHost, ATapsReleaseWaitsForTheClicksTime) {
  PageInput input;
  PointerDevice pointer;
  KeyQueue keys;
  input.push(PageEvent::press(5, 6, 1));
  input.push(PageEvent::release(5, 6, 1, 0.1));
  input.push(PageEvent::typed("a"));
  input.applyTo(pointer, keys, 10.0);
  EXPECT_EQ(pointer.buttons(), 1);
  input.applyTo(pointer, keys, 10.05);
  EXPECT_EQ(pointer.buttons(), 1) << "too early for the release";
  EXPECT_TRUE(keys.empty()) << "what follows the release keeps its order";
  input.applyTo(pointer, keys, 10.1);
  EXPECT_EQ(pointer.buttons(), 0);
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.end()), std::vector<std::string>{"a"});
}

TEST(WebHost, ThePointerKeepsToTheRangeTheGameSet) {
  PageInput input;
  PointerDevice pointer;
  KeyQueue keys;
  pointer.setRangeX(209, 234);
  pointer.setRangeY(229, 251);
  for (const auto& [x, y] : {std::pair{-40, -3}, {700, 500}, {220, 240}, {0, 479}}) {
    input.push(PageEvent::move(x, y));
    input.applyTo(pointer, keys);
    EXPECT_GE(pointer.x(), 209);
    EXPECT_LE(pointer.x(), 234);
    EXPECT_GE(pointer.y(), 229);
    EXPECT_LE(pointer.y(), 251);
  }
}

struct RealTimeRig {
  RealTimeRig() : host(page, WebHostOptions{}) {}
  // A new picture, as a drawing makes one: a pixel further on the row.
  void draw() {
    host.framebuffer().at(drawn++ % kScreenWidth, 100) = 9;
    ++host.framebuffer().version;
  }
  // The page's clock from the host's start.
  double pageSeconds() const { return page.clock - 100; }
  // Polls with nothing new until one waits: past the short quiet time.
  void quietDown() {
    for (std::size_t turns = page.turns.size(); page.turns.size() == turns;) host.poll();
  }
  // Each of a few quiet polls takes one turn, which ends (a few milliseconds
  // before) the next change of the clock the game reads, and the game reads
  // the new clock.
  void expectQuietPollsWaitForTheClock() {
    for (int i = 0; i < 5; ++i) {
      const double t = host.now();
      const std::size_t turns = page.turns.size();
      host.poll();
      EXPECT_EQ(page.turns.size(), turns + 1) << i;
      EXPECT_EQ(host.now(), pace.nextClockChange(t)) << i;
      EXPECT_NEAR(pageSeconds(), host.now(), 0.004) << i;
    }
  }
  FakeWebPage page;
  WebHost host;
  PollPace pace{WebHostOptions{}.startTimeOfDay};
  int drawn = 0;
};

// The picture as the page's canvas should hold it.
std::vector<std::uint32_t> canvasOf(const Framebuffer& picture) {
  std::vector<std::uint32_t> rgba(kScreenWidth * kScreenHeight);
  expandToRgba(picture, rgba);
  return rgba;
}

TEST(WebHost, ARealTimeWaitEndsOnTimeInTurnsThatEndAtTheClocksChanges) {
  RealTimeRig rig;
  const double end = rig.host.now() + 0.3;
  rig.host.sleepUntil(end);
  EXPECT_GE(rig.host.now(), end);
  EXPECT_LT(rig.host.now(), end + 0.001);
  ASSERT_FALSE(rig.page.turns.empty());
  for (double turn : rig.page.turns) EXPECT_LE(turn, kTickSeconds + 1e-9);
  EXPECT_LE(rig.page.turns.size(), 0.3 / kTickSeconds + 3) << "not a turn per frame";
}

// Input from the page ends the turn it comes in: the wait takes it in at
// once, and a key ends the wait.
TEST(WebHost, InputEndsARealTimeWaitsTurnAndAKeyTheWait) {
  RealTimeRig rig;
  rig.host.pointer().setVisible(true);
  rig.page.at(100.123, [&] { rig.host.input().push(PageEvent::move(50, 60)); });
  rig.page.at(100.2, [&] { rig.host.input().push(PageEvent::typed("\r")); });
  std::vector<int> pointerAtTurns;
  rig.page.onTurn = [&] { pointerAtTurns.push_back(rig.host.pointer().x()); };
  rig.host.sleepUntil(rig.host.now() + 5);
  EXPECT_NEAR(rig.host.now(), 0.2, 1e-9) << "the key came at 0.2 s";
  ASSERT_EQ(rig.host.keys().size(), 1u);
  EXPECT_EQ(rig.host.keys().front(), "\r");
  EXPECT_EQ(rig.host.pointer().x(), 50);
  ASSERT_GE(rig.page.shown.size(), 2u);
  EXPECT_NEAR(rig.page.shown[1].atSeconds, 100.123, 1e-9) << "the move was shown at once";
}

// A loop whose every pass reads the clock once, changes the picture and
// polls a few times (the burst polls for a key and for the mouse): every
// poll moves the clock on by the spacing, as a turn per poll did, so the
// loop keeps its passes per second however often a pass polls, also where
// the browser's timers end turns a little early; the clock the game reads
// stays within a frame (and a spacing) of the page's; a few turns a frame
// (until the next frame, ended by the frame's drawing), not one a poll; a
// picture a frame.
struct BurstCase {
  int pollsPerPass;
  bool timerWholeMilliseconds;
};

class BurstPolls : public ::testing::TestWithParam<BurstCase> {};

TEST_P(BurstPolls, KeepThePassesPerSecondOfATurnPerPoll) {
  const auto [pollsPerPass, wholeMilliseconds] = GetParam();
  RealTimeRig rig;
  rig.page.timerWholeMilliseconds = wholeMilliseconds;
  rig.page.minimumTurnSeconds = 0.00005;
  rig.host.poll();
  const double start = rig.host.now();
  const std::size_t turnsBefore = rig.page.turns.size();
  int passes = 0;
  double furthestAhead = 0;
  while (rig.host.now() - start < 1) {
    rig.host.now();
    rig.draw();
    rig.page.clock += 0.0002;  // the moves took a while
    for (int i = 0; i < pollsPerPass; ++i) rig.host.poll();
    furthestAhead = std::max(furthestAhead, rig.host.now() - rig.pageSeconds());
    ++passes;
  }
  EXPECT_NEAR(rig.host.now() - start, passes * pollsPerPass * WebHost::kPollSpacingSeconds,
              WebHost::kPollSpacingSeconds)
      << "the spacing a poll";
  EXPECT_LE(furthestAhead, kFrameSeconds + WebHost::kPollSpacingSeconds + 1e-9);
  EXPECT_LE(rig.page.turns.size() - turnsBefore, 3 / kFrameSeconds);
  EXPECT_GE(rig.page.framesDrawn, 1 / kFrameSeconds - 2);
  EXPECT_LE(rig.page.shown.size(), 1 / kFrameSeconds + 2);
  rig.host.sleepUntil(rig.host.now() + 2 * kFrameSeconds);
  EXPECT_EQ(rig.page.lastPicture, canvasOf(rig.host.framebuffer())) << "the last picture shows";
}

INSTANTIATE_TEST_SUITE_P(PollsAPass, BurstPolls,
                         ::testing::Values(BurstCase{1, false}, BurstCase{2, false},
                                           BurstCase{3, false}, BurstCase{4, false},
                                           BurstCase{2, true}, BurstCase{3, true}),
                         [](const auto& info) {
                           return std::to_string(info.param.pollsPerPass) + "Polls" +
                                  (info.param.timerWholeMilliseconds ? "WholeMsTimers" : "");
                         });

// A loop that waits for each frame and then polls (the idle effect's
// gathering): its polls after the wait go on at once, so that it keeps its
// pass a frame and does not wait for the next clock tick as a quiet loop does.
TEST(WebHost, ALoopThatWaitsForEachFrameKeepsAPassAFrame) {
  RealTimeRig rig;
  rig.page.timerWholeMilliseconds = true;
  rig.page.minimumTurnSeconds = 0.00005;
  Clock clock(rig.host);
  rig.host.poll();
  const std::size_t turnsBefore = rig.page.turns.size();
  int passes = 0;
  while (rig.pageSeconds() < 1) {
    rig.draw();
    clock.waitRetrace();
    rig.host.poll();
    rig.host.poll();
    ++passes;
  }
  EXPECT_GE(passes, 1 / kFrameSeconds - 2);
  EXPECT_LE(passes, 1 / kFrameSeconds + 2);
  EXPECT_LE(rig.page.turns.size() - turnsBefore, 3 / kFrameSeconds) << "no turns in a spin";
}

// With nothing new, a poll takes one turn until the clock the game reads
// changes next, and input from the page ends it there and then.
TEST(WebHost, AQuietPollTakesOneTurnUntilTheClockChangesOrInputComes) {
  RealTimeRig rig;
  rig.quietDown();
  rig.expectQuietPollsWaitForTheClock();
  rig.host.now();  // the game has seen the clock's latest change
  const double at = rig.page.clock + 0.01;
  rig.page.at(at, [&] { rig.host.input().push(PageEvent::typed("\x1b")); });
  const std::size_t turns = rig.page.turns.size();
  rig.host.poll();
  EXPECT_EQ(rig.page.turns.size(), turns + 1);
  EXPECT_DOUBLE_EQ(rig.page.clock, at);
  ASSERT_EQ(rig.host.keys().size(), 1u) << "the Escape came with that poll";
  EXPECT_EQ(rig.host.keys().front(), "\x1b");
}

// Drawing takes time in a page: a poll after a drawing that took longer
// than the quiet time sees the new picture as new and goes on at once,
// rather than wait for the next tick.
TEST(WebHost, APollAfterALongDrawingGoesOnAtOnce) {
  RealTimeRig rig;
  rig.quietDown();
  rig.host.now();
  rig.draw();
  rig.page.clock += 0.01;  // the drawing took ten milliseconds
  const double before = rig.pageSeconds();
  rig.host.poll();
  EXPECT_LT(rig.pageSeconds() - before, 0.001) << "no wait for the next tick";
  EXPECT_EQ(rig.page.lastPicture, canvasOf(rig.host.framebuffer()));
}

// A browser's timer that ends turns a little early (it counts whole
// milliseconds) costs no turns of less than a millisecond: the clock the
// game reads runs on to the turn's end.
TEST(WebHost, ATurnThatEndsALittleEarlyIsTakenAsWhole) {
  RealTimeRig rig;
  rig.page.timerEarlySeconds = 0.0009;
  const double end = rig.host.now() + 0.3;
  rig.host.sleepUntil(end);
  EXPECT_EQ(rig.host.now(), end);
  EXPECT_LE(rig.page.turns.size(), 0.3 / kTickSeconds + 3);
  rig.quietDown();
  rig.expectQuietPollsWaitForTheClock();
}

// A discard of waiting keys gives the browser no turn.
TEST(WebHost, ADiscardOfKeysGivesTheBrowserNoTurn) {
  RealTimeRig rig;
  rig.host.poll();
  const std::size_t turns = rig.page.turns.size();
  for (int i = 0; i < 50; ++i) rig.host.pollWithoutWait();
  EXPECT_EQ(rig.page.turns.size(), turns);
}

TEST(WebHost, OnlyAChangedPictureGoesToThePageAndOnlyItsChangedParts) {
  RealTimeRig rig;
  rig.host.poll();
  ASSERT_EQ(rig.page.shown.size(), 1u) << "the first picture";
  EXPECT_EQ(rig.page.shown[0].changed, (std::vector<PixelRect>{{0, 0, 640, 480}})) << "all of it";
  for (int i = 0; i < 40; ++i) rig.host.poll();
  EXPECT_EQ(rig.page.shown.size(), 1u) << "nothing changed";
  ++rig.host.framebuffer().version;
  rig.host.sleepUntil(rig.host.now() + 0.05);
  EXPECT_EQ(rig.page.shown.size(), 1u) << "a new version of the same pixels changes nothing";
  rig.host.framebuffer().at(300, 200) = 14;
  rig.host.framebuffer().at(40, 470) = 1;
  ++rig.host.framebuffer().version;
  rig.host.sleepUntil(rig.host.now() + 0.05);
  ASSERT_EQ(rig.page.shown.size(), 2u);
  EXPECT_EQ(rig.page.shown[1].changed, (std::vector<PixelRect>{{300, 200, 1, 1}, {40, 470, 1, 1}}));
  EXPECT_EQ(rig.page.lastPicture, canvasOf(rig.host.framebuffer()));
  // The pointer alone is a change too.
  EXPECT_EQ(rig.host.pointerFirstShownSeconds(), -1);
  rig.host.pointer().setVisible(true);
  const double shownAt = rig.host.now();
  rig.host.sleepUntil(rig.host.now() + 0.05);
  EXPECT_EQ(rig.page.shown.size(), 3u);
  EXPECT_NEAR(rig.host.pointerFirstShownSeconds(), shownAt, kFrameSeconds);
}

// While the page is hidden the game goes on at its pace, nothing is drawn,
// and the browser gets a turn a quarter of a second only, even though the
// last picture never got its frame; shown again, the page gets the picture
// as it is now.
TEST(WebHost, AHiddenPageGetsNoPicturesAndTheCurrentOneWhenShownAgain) {
  RealTimeRig rig;
  rig.host.poll();
  ASSERT_TRUE(rig.page.pending) << "the first picture waits for its frame";
  rig.page.hiddenNow = true;
  const std::size_t shownBefore = rig.page.shown.size();
  const std::size_t turnsBefore = rig.page.turns.size();
  int polls = 0;
  while (rig.pageSeconds() < 2) {
    rig.draw();
    rig.host.poll();
    ++polls;
    if (polls % 50 == 0) rig.host.sleepUntil(rig.host.now() + 0.01);  // an animation's frame
    ASSERT_GE(rig.host.now(), rig.pageSeconds()) << "the clock goes on";
    ASSERT_LE(rig.host.now(), rig.pageSeconds() + WebHost::kHiddenAheadSeconds + 0.01);
  }
  EXPECT_EQ(rig.page.shown.size(), shownBefore) << "nothing drawn";
  EXPECT_LE(rig.page.turns.size() - turnsBefore, 2 / WebHost::kHiddenAheadSeconds + 3);
  EXPECT_GE(polls, 2 / WebHost::kPollSpacingSeconds - 50) << "the game keeps its pace";
  // Shown again: the picture that waited is drawn at the next frame, and the
  // one of now goes to the page at once after it.
  const double shownAt = rig.page.clock + 0.1;
  rig.page.at(shownAt, [&] { rig.page.hiddenNow = false; });
  rig.host.sleepUntil(rig.host.now() + 1);
  ASSERT_GT(rig.page.shown.size(), shownBefore);
  EXPECT_LE(rig.page.shown[shownBefore].atSeconds - shownAt, kFrameSeconds + 1e-9);
  EXPECT_EQ(rig.page.lastPicture, canvasOf(rig.host.framebuffer()));
}

// A still game in a hidden page (the table before the idle effect): its
// quiet polls see every change of the clock, one after another, as in
// front, but the browser gets a turn a quarter of a second, not one a tick;
// the clock stays within reach of the page's. Shown again, a quiet poll waits
// for the clock again.
TEST(WebHost, AHiddenPagesQuietPollsRunOnThroughTheClocksChanges) {
  RealTimeRig rig;
  rig.quietDown();
  rig.page.hiddenNow = true;
  const std::size_t turnsBefore = rig.page.turns.size();
  while (rig.pageSeconds() < 2) {
    const double t = rig.host.now();
    rig.host.poll();
    ASSERT_EQ(rig.host.now(), rig.pace.nextClockChange(t)) << "no change of the clock missed";
    ASSERT_GE(rig.host.now(), rig.pageSeconds()) << "the clock goes on";
    ASSERT_LE(rig.host.now(), rig.pageSeconds() + WebHost::kHiddenAheadSeconds + kTickSeconds);
  }
  EXPECT_LE(rig.page.turns.size() - turnsBefore, 2 / WebHost::kHiddenAheadSeconds + 3);
  rig.page.hiddenNow = false;
  rig.quietDown();  // its turn lets the page's clock catch up
  rig.host.now();
  rig.expectQuietPollsWaitForTheClock();
}

// The keys the page's buttons type give the game the keys offered.
TEST(WebHost, EachOfferedKeyHasAPageKeyThatTypesIt) {
  for (const std::string key : {"j", "N", "y", "B", " ", "\x1b", "\r"}) {
    const std::string pageKey = pageKeyFor(key);
    EXPECT_FALSE(pageKey.empty()) << key;
    EXPECT_EQ(keyForPage(PageKey{pageKey}), key) << pageKey;
  }
  EXPECT_EQ(pageKeyFor("\x1b"), "Escape");
  EXPECT_EQ(pageKeyFor("\r"), "Enter");
  for (const std::string& key :
       {scan(72), std::string("\x84"), std::string(""), std::string("ab")}) {
    EXPECT_EQ(pageKeyFor(key), "") << "no button types it";
  }
}

TEST(WebHost, SoundFilesErrorsAndOfferedAnswersGoToThePage) {
  RealTimeRig rig;
  rig.host.queueTone(440, 1, 0.5);
  rig.host.stopSound();
  rig.host.filesChanged();
  rig.host.showFatalError("File not found in c:/zok/zokdat.dat");
  const OfferedAnswers offered{AnswerKind::Choice, {"y", "n"}, Language::English};
  rig.host.offerAnswers(offered);
  EXPECT_EQ(rig.page.offers, std::vector<OfferedAnswers>{offered});
  ASSERT_EQ(rig.page.tones.size(), 1u);
  EXPECT_EQ(rig.page.tones[0].frequencyHz, 440);
  EXPECT_EQ(rig.page.stops, 1);
  EXPECT_EQ(rig.page.saves, 1);
  EXPECT_EQ(rig.page.fatalReports, std::vector<std::string>{"File not found in c:/zok/zokdat.dat"});
}

// The test mode against the headless host: the same polls and waits, with
// input at the same times, pass the same virtual times.
TEST(WebHost, TestModeTimeMovesAsTheHeadlessHostsDoes) {
  // Input at these times moves the pointer to x = 1, 2, ...; two at one time.
  const std::vector<double> inputTimes = {0, 0.0105, 0.25, 1.0, 1.0, 3.5};
  VirtualHost reference;
  for (std::size_t k = 0; k < inputTimes.size(); ++k) {
    reference.schedule(inputTimes[k], [k](VirtualHost& h) { h.movePointer(int(k) + 1, 0); });
  }
  FakeWebPage page;
  WebHostOptions options;
  options.virtualTime = true;
  WebHost host(page, options);
  std::size_t next = 0;
  // Runs when virtual time reaches the limit the host may run to. The first hold comes at time 0,
  // before any limit has been set here.
  page.whenHeld = [&] {
    // Kept apart because the loop moves next on. Both inputs at 1.0 go in during one hold, which
    // is why six inputs make five holds.
    const double at = inputTimes[next];
    for (; next < inputTimes.size() && inputTimes[next] == at; ++next) {
      host.input().push(PageEvent::move(int(next) + 1, 0));
    }
    // The input has to be taken before the limit is raised, so that it counts at the held time.
    // After the last input the limit is 1e9, out of reach of this test; another hold would read
    // past the end of inputTimes.
    host.takeInputWhileHeld();
    host.runUntil(next < inputTimes.size() ? inputTimes[next] : 1e9);
  };
  // Polls only at first (one of them passes 0.0105), then a mixture of polls
  // and waits of assorted lengths, some of them zero.
  auto step = [](Host& h, int i) {
    if (i >= 100 && i % 3 == 0) {
      // Step 102 waits 4 * 0.017 = 0.068 s; step 105 is divisible by 7 and waits for zero time.
      h.sleepUntil(h.now() + 0.017 * (i % 7));
    } else {
      h.poll();
    }
  };
  for (int i = 0; i < 3000; ++i) {
    step(reference, i);
    step(host, i);
    // Exact equality of doubles: both hosts must add the same steps in the same order, as even a
    // rounding difference would fail here.
    ASSERT_EQ(host.now(), reference.now()) << "step " << i;
    ASSERT_EQ(host.pointer().x(), reference.pointer().x()) << "step " << i;
  }
  // Shows that the inputs were all used, so the pointers were not compared while standing still.
  EXPECT_EQ(next, inputTimes.size());
  EXPECT_EQ(page.holds.size(), 5u) << "one hold per input time";
  EXPECT_TRUE(page.shown.back().atOnce) << "a hold shows the picture at once";
}

// While virtual time races ahead, many polls pass within one frame; the
// time the pointer first shows is still the poll's.
TEST(WebHost, TestModeNotesThePollThatFirstFindsThePointerShown) {
  FakeWebPage page;
  WebHostOptions options;
  options.virtualTime = true;
  WebHost host(page, options);
  // Lifts the limit far enough that no poll below is held.
  host.runUntil(1e9);
  host.poll();
  page.pending = true;  // the picture waits for its frame
  for (int i = 0; i < 10; ++i) host.poll();
  host.pointer().setVisible(true);
  // Worked out before the poll, which first moves time on by one step and then notes the pointer.
  const double shownAt = host.now() + options.pollStepSeconds;
  host.poll();
  EXPECT_EQ(host.pointerFirstShownSeconds(), shownAt);
  const std::size_t pictures = page.shown.size();
  for (int i = 0; i < 10; ++i) host.poll();
  EXPECT_EQ(page.shown.size(), pictures) << "no picture went up meanwhile";
  EXPECT_EQ(host.pointerFirstShownSeconds(), shownAt);
}

TEST(WebHost, TestModeGivesTheBrowserATurnWhileTimeRacesAhead) {
  FakeWebPage page;
  page.minimumTurnSeconds = 0;
  WebHostOptions options;
  options.virtualTime = true;
  WebHost host(page, options);
  host.runUntil(1e9);
  for (int i = 0; i < 1000; ++i) {
    // A thousand steps make 0.1 s on the page's clock. About ten turns are expected from that, so
    // they follow the page's time, roughly one per 10 ms, and not the number of polls.
    page.clock += 0.0001;  // the game's own work between polls
    host.poll();
  }
  EXPECT_GE(page.turns.size(), 9u);
  EXPECT_LE(page.turns.size(), 11u);
  EXPECT_TRUE(page.tones.empty());
  host.queueTone(440, 0, 1);
  EXPECT_TRUE(page.tones.empty()) << "the test mode is silent";
}

}  // namespace
}  // namespace zok
