#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/files.hpp"
#include "platform/host/virtual/script.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::TempDir;
using test::TestRig;

TEST(Script, CommandsBecomeTimedEvents) {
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
  const ScriptParseResult script = parseScript(in);
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.events.size(), 9u);
  EXPECT_EQ(script.events[0].text, "a");
  EXPECT_EQ(script.events[1].atSeconds, 1.5);
  EXPECT_EQ(script.events[2].text, "\x84");
  EXPECT_EQ(script.events[3].text, std::string("\0\x4b", 2));
  EXPECT_EQ(script.events[5].buttons, 2);
  EXPECT_NEAR(script.events[6].atSeconds, 1.6, 1e-9) << "a click holds the button 0.1 s";
  EXPECT_EQ(script.events[6].buttons, 0);
  EXPECT_NEAR(script.endSeconds, 1.6, 1e-9);
}

TEST(Script, ABadLineIsReportedWithItsNumber) {
  const char* bad[] = {"jump 3",     "wait x",       "wait -1",        "key",       "key abc",
                       "move 640 0", "press middle", "click 1 2 both", "shot ../x", "release now"};
  for (const char* line : bad) {
    std::istringstream in(std::string("key a\n") + line + "\n");
    const ScriptParseResult script = parseScript(in);
    EXPECT_NE(script.error.find("line 2"), std::string::npos) << line << ": " << script.error;
  }
}

TEST(Script, TheHostEndsTheProgramWhenTheScriptIsDone) {
  TestRig rig;
  std::istringstream in("key x\nwait 2\n");
  scheduleScript(rig.host, parseScript(in), rig.driveC.path().string());
  EXPECT_THROW(rig.platform.keyboard.waitKey(5), ProgramExit);
  EXPECT_NEAR(rig.host.now(), 2.0, 0.01);
}

TEST(Script, AScreenshotIsAPaletteImageOfThePictureWithThePointer) {
  TestRig rig;
  std::istringstream in("move 10 10\nshot first\n");
  scheduleScript(rig.host, parseScript(in), rig.driveC.path().string());
  rig.host.pointer().setVisible(true);
  rig.platform.screen.fillBox(0, 0, 639, 479, 1);
  EXPECT_THROW(rig.platform.keyboard.waitKey(), ProgramExit);
  std::ifstream png(rig.driveC.path() / "first.png", std::ios::binary);
  ASSERT_TRUE(png);
  char magic[8];
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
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
  EXPECT_EQ(run(), run());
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
  EXPECT_FALSE(drive.findForReading("C:/ZOK/../../etc/passwd"));
  EXPECT_FALSE(drive.findForReading("D:/zok/zokdat.dat"));
  EXPECT_FALSE(drive.placeForWriting("C:/ZOK/../x"));
  const auto written = drive.placeForWriting("C:/ZOK/scorev2.dat");
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, root.path() / "zok" / "scorev2.dat");
}

TEST(DriveC, TheStandardMappingReadsUserFilesBeforeTheGamesData) {
  TempDir data, user;
  std::ofstream(data.path() / "plusvier.dat") << "1\n";
  std::ofstream(data.path() / "scorev2.dat") << "old\n";
  std::ofstream(user.path() / "scorev2.dat") << "mine\n";
  const DriveC drive(data.path(), user.path());
  EXPECT_EQ(drive.findForReading("C:/ZOK/plusvier.dat"), data.path() / "plusvier.dat");
  EXPECT_EQ(drive.findForReading("C:/ZOK/scorev2.dat"), user.path() / "scorev2.dat");
  EXPECT_EQ(drive.placeForWriting("C:/ZOK/scorev2.dat"), user.path() / "scorev2.dat");
  EXPECT_FALSE(drive.findForReading("C:/other/plusvier.dat"));
}

}  // namespace
}  // namespace zok
