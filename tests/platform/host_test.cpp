/*
 * Runs scripted and scheduled input through a virtual host and compares what a program would see
 * with what the input asked for. Script text goes through parseScript into timed events,
 * scheduleScript hands these to the host, and they arrive as the virtual clock moves on, which
 * happens in sleepUntil or inside a platform wait. A run ends by ProgramExit or by a quit request,
 * with failure() telling an aborted run from a finished one. Further tests cover the pace of sound
 * and the mapping of C: names to real folders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "platform/host/virtual/script.hpp"
#include "platform/music_macro.hpp"
#include "platform/sound.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::TempDir;
using test::TestRig;

// What the host has been given so far: the keys waiting, the pointer and
// its buttons.
struct Given {
  // One entry a key: a single byte, or a zero byte and a scan code for keys such as cursor left.
  std::vector<std::string> keys;
  int x, y, buttons;
  friend bool operator==(const Given&, const Given&) = default;
  friend void PrintTo(const Given& g, std::ostream* out) {
    *out << g.keys.size() << " keys, pointer " << g.x << "," << g.y << ", buttons " << g.buttons;
  }
};

// Moves the clock to t, then copies the keys without taking them from the host. A later call
// therefore lists the earlier keys again.
Given givenBy(VirtualHost& host, double t) {
  host.sleepUntil(t);
  while (host.now() < t) host.sleepUntil(t);  // a sleep ends early at input
  Given given{{host.keys().begin(), host.keys().end()},
              host.pointer().x(),
              host.pointer().y(),
              host.pointer().buttons()};
  return given;
}

// The script's timeline: "a" at 0, the typed text, the cursor key and the button press at 1.5, the
// release, the move and the shot at 1.6. Looking at 1.55 falls between press and release.
TEST(Script, CommandsArriveWhenTheClockReachesThem) {
  TestRig rig;
  std::istringstream in(
      "# a comment\n"
      "key a\n"
      "wait 1.5\n"
      "type Hä\n"
      "key left\n"
      "click 100 200 right\n"
      "\n"
      "move 5 6\n"
      "shot table\n");
  ScriptParseResult script = parseScript(in);
  ASSERT_EQ(script.error, "");
  EXPECT_NEAR(script.endSeconds, 1.6, 1e-9) << "a click holds the button 0.1 s";
  scheduleScript(rig.host, std::move(script), rig.driveC.path().string());
  // The length is given because the string starts with a zero byte, at which a plain literal would
  // end.
  const std::string left("\0\x4b", 2);
  // The pointer's place before any script input, as the first look expects it unmoved.
  const int x0 = rig.host.pointer().x(), y0 = rig.host.pointer().y();
  EXPECT_EQ(givenBy(rig.host, 1.0), (Given{{"a"}, x0, y0, 0}));
  // "ä" arrives as the one byte 0x84 of code page 437, not as its two UTF-8 bytes.
  EXPECT_EQ(givenBy(rig.host, 1.55), (Given{{"a", "H", "\x84", left}, 100, 200, 2}));
  EXPECT_FALSE(std::filesystem::exists(rig.driveC.path() / "table.png"));
  EXPECT_EQ(givenBy(rig.host, 1.6), (Given{{"a", "H", "\x84", left}, 5, 6, 0}));
  EXPECT_TRUE(std::filesystem::exists(rig.driveC.path() / "table.png"));
  EXPECT_TRUE(rig.host.quitRequested()) << "the script is done";
  EXPECT_FALSE(rig.host.failure());
}

// A click's release comes before a line of the same time; an action a test
// schedules comes before script input of the same time.
TEST(Script, EventsOfOneTimeKeepTheirOrder) {
  TestRig rig;
  // The click presses the left button at 0 and lets go at 0.1, so the two lines after it both fall
  // on 0.1.
  std::istringstream in("click 10 10\npress right\nkey b\n");
  scheduleScript(rig.host, parseScript(in), rig.driveC.path().string());
  // Scheduled after the script, yet "a" must come out ahead of the script's "b": the order of the
  // calls does not decide.
  rig.host.schedule(0.1, [](VirtualHost& h) { h.pressKey("a"); });
  EXPECT_EQ(givenBy(rig.host, 0.05), (Given{{}, 10, 10, 1}));
  EXPECT_EQ(givenBy(rig.host, 0.1), (Given{{"a", "b"}, 10, 10, 2}));
}

TEST(Script, ABadLineIsReportedWithItsNumber) {
  // The line under test and a part of the message it must bring.
  struct Case {
    std::string line;
    std::string says;
  };
  // Columns in the messages count bytes from 1: in "type K\xE4se" the bad byte follows six others
  // and is column 7. "move 640 0" is one past the last column, 639.
  const Case cases[] = {
      {"jump 3", "unknown command"},
      {"wait x", "wait needs"},
      {"wait -1", "wait needs"},
      {"key", "key needs"},
      {"key abc", "unknown key"},
      {"move 640 0", "move needs"},
      {"press middle", "press needs"},
      {"click 1 2 both", "click takes"},
      {"shot ../x", "shot needs"},
      {"release now", "release takes"},
      // Latin-1, not UTF-8: "ä" would otherwise have become Ctrl-D.
      {"type K\xE4se", "not UTF-8 text (byte 0xE4 at column 7)"},
      {"key \xE4", "not UTF-8 text (byte 0xE4 at column 5)"},
      {"# caf\xE9", "not UTF-8 text (byte 0xE9 at column 6)"},
      {"type \xC0\xAF", "not UTF-8 text (byte 0xC0"},      // an overlong "/"
      {"type \xED\xA0\x80", "not UTF-8 text (byte 0xED"},  // a surrogate
      {"type \xE2\x82", "not UTF-8 text (byte 0xE2"},      // cut off
      {"type \x84", "not UTF-8 text (byte 0x84"},          // a code page byte itself
      {"type 5 €", "no key of code page 437 types '€'"},
      {"key €", "no key of code page 437 types '€'"},
  };
  for (const Case& c : cases) {
    std::istringstream in("key a\n" + c.line + "\nkey b\n");
    const ScriptParseResult script = parseScript(in);
    EXPECT_TRUE(script.error.starts_with("line 2: ")) << c.line << ": " << script.error;
    EXPECT_NE(script.error.find(c.says), std::string::npos) << c.line << ": " << script.error;
    EXPECT_TRUE(script.events.empty()) << c.line;
  }
}

TEST(Script, TheHostEndsTheProgramWhenTheScriptIsDone) {
  TestRig rig;
  // The closing wait has no event after it but still moves the script's end to 2 s.
  std::istringstream in("key x\nwait 2\n");
  scheduleScript(rig.host, parseScript(in), rig.driveC.path().string());
  // Five keys are asked for and one comes, so the wait can end only by the script running out.
  EXPECT_THROW(rig.platform.keyboard.waitKey(5), ProgramExit);
  EXPECT_NEAR(rig.host.now(), 2.0, 0.01);
}

TEST(Script, AScreenshotIsAPaletteImageOfThePictureWithThePointer) {
  TestRig rig;
  std::istringstream in("move 10 10\nshot first\n");
  scheduleScript(rig.host, parseScript(in), rig.driveC.path().string());
  rig.host.pointer().setVisible(true);
  rig.platform.screen.fillBox(0, 0, 639, 479, 1);
  // The script types no key, so this wait delivers the move and the shot and then leaves by
  // ProgramExit.
  EXPECT_THROW(rig.platform.keyboard.waitKey(), ProgramExit);
  std::ifstream png(rig.driveC.path() / "first.png", std::ios::binary);
  ASSERT_TRUE(png);
  char magic[8];
  png.read(magic, 8);
  // The first byte of a PNG signature is not a letter; the name stands in bytes 1 to 3.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  // The pointer is laid over a picture composed for showing. Pixel (11, 13) is 15 there and still
  // 1 in the framebuffer.
  const Framebuffer shown = rig.host.composedPicture();
  EXPECT_EQ(shown.at(10, 10), 0) << "the pointer's outline at its tip";
  EXPECT_EQ(shown.at(11, 13), 15);
  EXPECT_EQ(rig.host.framebuffer().at(11, 13), 1) << "the game's picture keeps no pointer";
}

TEST(VirtualHost, TheSameActionsGiveTheSameRun) {
  auto run = [] {
    TestRig rig;
    rig.host.schedule(0.5, [](VirtualHost& h) { h.pressKey("q"); });
    rig.platform.keyboard.waitKey();
    rig.platform.clock.waitSeconds(0.2);
    return rig.host.now();
  };
  // Compared exactly, without a tolerance: two fresh rigs must reach the same double.
  EXPECT_EQ(run(), run());
}

// A run that hits the host's time limit, or a screenshot that cannot be
// written, is a failure with a reason, not a normal end.
TEST(VirtualHost, TheTimeLimitAndAFailedScreenshotEndTheRunAsFailures) {
  struct Case {
    const char* what;
    const char* script;
    bool shotDirExists;
    double endsAtSeconds;
    const char* reason;
  };
  // Ten seconds are 10 / 3600 = 0.00277778 hours. In the first case the key and the shot, both due
  // at 20 s, are the two events left; the wait is none, it just sets their time.
  const Case cases[] = {
      {"the limit with script left", "wait 20\nkey a\nshot late\n", true, 10,
       "the run reached its limit of 0.00277778 hours of virtual time with 2 script events not "
       "given"},
      {"the limit with no script", "", true, 10,
       "the run reached its limit of 0.00277778 hours of virtual time"},
      {"a screenshot into a missing folder", "wait 2\nshot table\nwait 1\nkey a\n", false, 2,
       "cannot write the screenshot "},
  };
  for (const Case& c : cases) {
    VirtualHostOptions options;
    options.maxSeconds = 10;
    // Declared before the host and the platform, so the folder outlives both.
    TempDir drive;
    VirtualHost host(options);
    Platform platform(host, DriveC::directory(drive.path()));
    std::istringstream in(c.script);
    const auto shotDir = drive.path() / (c.shotDirExists ? "" : "missing");
    // With no script nothing is scheduled, which leaves the limit as the one thing that can end
    // the wait.
    if (*c.script != 0) scheduleScript(host, parseScript(in), shotDir.string());
    testing::internal::CaptureStderr();
    EXPECT_THROW(platform.keyboard.waitKey(), ProgramExit) << c.what;
    testing::internal::GetCapturedStderr();
    EXPECT_NEAR(host.now(), c.endsAtSeconds, 0.1) << c.what;
    // Must stop the test here, since the next check dereferences the reason.
    ASSERT_TRUE(host.failure()) << c.what;
    EXPECT_TRUE(host.failure()->starts_with(c.reason)) << c.what << ": " << *host.failure();
    // In the third case the shot fails at 2 s and the key due at 3 s must not arrive.
    EXPECT_TRUE(host.keys().empty()) << c.what << ": nothing after the failure is given";
  }
}

// A run that writes no sound log and no WAV file keeps no tones, and sounds
// at the same pace: a melody in the foreground lasts as long.
TEST(VirtualHost, WithoutKeptTonesAMelodyTakesTheSameTime) {
  // Indexed by keep: 0 without kept tones, 1 with them.
  double seconds[2]{};
  for (bool keep : {true, false}) {
    VirtualHostOptions options;
    options.keepTones = keep;
    VirtualHost host(options);
    Sound sound(host);
    MusicMacro music(sound);
    const double start = host.now();
    music.play("MFt160o4l4el2co3l4gao4l2cl4fel1c");
    seconds[keep] = host.now() - start;
    EXPECT_EQ(host.tones().empty(), !keep);
  }
  // Guards the comparison below, which two runs of no length would also pass. At tempo 160 a
  // quarter note lasts 0.375 s and the tune is 13 quarters long, 4.875 s as written.
  EXPECT_GT(seconds[true], 3.0);
  EXPECT_DOUBLE_EQ(seconds[false], seconds[true]);
}

TEST(DriveC, NamesMatchWithoutRegardToCaseAndNeverLeaveTheDrive) {
  TempDir root;
  std::filesystem::create_directories(root.path() / "zok");
  std::ofstream(root.path() / "zok" / "zokdat.dat") << "1\n";
  const DriveC drive = DriveC::directory(root.path());
  EXPECT_EQ(drive.findForReading("c:/zok/zokdat.dat"), root.path() / "zok" / "zokdat.dat");
  EXPECT_EQ(drive.findForReading("C:/ZOK/ZOKDAT.DAT"), root.path() / "zok" / "zokdat.dat");
  EXPECT_EQ(drive.findForReading("C:\\ZOK\\zokdat.dat"), root.path() / "zok" / "zokdat.dat");
  EXPECT_FALSE(drive.findForReading("C:/ZOK/missing.dat"));
  // A ".." is refused wherever it leads: the write to C:/ZOK/../x further down would still end
  // inside the root.
  EXPECT_FALSE(drive.findForReading("C:/ZOK/../../etc/passwd"));
  EXPECT_FALSE(drive.findForReading("D:/zok/zokdat.dat"));
  EXPECT_FALSE(drive.placeForWriting("C:/ZOK/../x"));
  // A file to be written need not exist. The answer uses the folder's spelling on disk, "zok", not
  // the one asked for.
  const auto written = drive.placeForWriting("C:/ZOK/scorev2.dat");
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, root.path() / "zok" / "scorev2.dat");
}

TEST(DriveC, TheStandardMappingReadsUserFilesBeforeTheGamesData) {
  // scorev2.dat is in both folders and plusvier.dat in the data folder alone, so the lookups show
  // both the preference and the fallback.
  TempDir data, user;
  std::ofstream(data.path() / "plusvier.dat") << "1\n";
  std::ofstream(data.path() / "scorev2.dat") << "old\n";
  std::ofstream(user.path() / "scorev2.dat") << "mine\n";
  const DriveC drive(data.path(), user.path());
  EXPECT_EQ(drive.findForReading("C:/ZOK/plusvier.dat"), data.path() / "plusvier.dat");
  EXPECT_EQ(drive.findForReading("C:/ZOK/scorev2.dat"), user.path() / "scorev2.dat");
  EXPECT_EQ(drive.placeForWriting("C:/ZOK/scorev2.dat"), user.path() / "scorev2.dat");
  // Under this mapping C:/ZOK is the known folder; the same file name under another folder finds
  // nothing.
  EXPECT_FALSE(drive.findForReading("C:/other/plusvier.dat"));
}

}  // namespace
}  // namespace zok
