// The drive a replay runs on: the user's files as the recording holds them,
// the machine's data files only where they are the session's, and nothing of
// the machine's drive written.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "flow/recorded_drive.hpp"
#include "platform/sha256.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Six bytes with the newline, a length the refusal cases rely on: their texts say 6 bytes for it
// and 7 once "5" is appended.
const std::string kCards = "1,2,3\n";

// Carries size and hash but leaves the contents empty, so a replay can only take the bytes from
// the machine's drive and compare them with these two.
RecordedFile dataFile(const std::string& dosPath, const std::string& bytes) {
  return {dosPath, false, true, "", bytes.size(), sha256Hex(bytes)};
}

// The reverse of a data file: the recording holds the bytes themselves and the hash stays empty,
// so the machine's copy is not needed.
RecordedFile userFile(const std::string& dosPath, const std::string& bytes) {
  return {dosPath, true, true, bytes, bytes.size(), ""};
}

RecordedFile absent(const std::string& dosPath, bool user) {
  return {dosPath, user, false, "", 0, ""};
}

// A machine's drive C: with these files below zok/.
struct Machine {
  explicit Machine(const std::map<std::string, std::string>& files) {
    fs::create_directories(folder.path() / "zok");
    for (const auto& [name, bytes] : files) {
      // Binary mode keeps "\n" one byte on every platform, so size and hash match the recorded
      // ones. The temporary stream closes at the end of the statement, so the bytes are on disk
      // before a drive reads them.
      std::ofstream(folder.path() / "zok" / name, std::ios::binary) << bytes;
    }
  }
  DriveC drive() const { return DriveC::directory(folder.path()); }
  TempDir folder;
};

// The files below the folder, by their path from it.
std::map<std::string, std::string> filesBelow(const fs::path& folder) {
  // Being sorted by relative path, the map compares equal whatever order the folder is listed in,
  // and a surplus file fails the comparison just as a missing one does.
  std::map<std::string, std::string> files;
  for (const auto& [path, bytes] : test::filesIn(folder)) {
    files[fs::path(path).lexically_relative(folder).string()] = bytes;
  }
  return files;
}

Recording recordingOf(std::vector<RecordedFile> files) {
  Recording recording;
  recording.files = std::move(files);
  return recording;
}

TEST(ReplayDrive, HoldsTheRecordedUserFilesAndTheMachinesDataFilesThatAreTheSessions) {
  const Machine machine({{"zokdat.dat", kCards}, {"scorev2.dat", "theirs"}, {"plusvier.dat", "4"}});
  // Each entry meets a different state of the machine: zokdat.dat is identical, scorev2.dat
  // differs and must come from the recording, ANTWORT.TXT exists on neither side, and plusvier.dat
  // exists here although the session found none.
  const Recording recording =
      recordingOf({dataFile("c:/zok/zokdat.dat", kCards), userFile("C:/ZOK/scorev2.dat", "Karin"),
                   absent("C:/ZOK/ANTWORT.TXT", true), absent("C:/ZOK/plusvier.dat", false)});
  std::string refusal;
  fs::path folder;
  {
    const auto replay = ReplayDrive::make(recording, machine.drive(), refusal);
    ASSERT_TRUE(replay) << refusal;
    // Copied out because the replay is destroyed at the end of this block, while the path is still
    // needed to check that the folder is gone.
    folder = replay->folder();
    EXPECT_NE(folder, machine.folder.path());
    EXPECT_EQ(filesBelow(folder), (std::map<std::string, std::string>{{"zok/scorev2.dat", "Karin"},
                                                                      {"zok/zokdat.dat", kCards}}))
        << "what the session did not find is not there, here either";
  }
  EXPECT_FALSE(fs::exists(folder)) << "a temporary drive goes with the replay";
  EXPECT_EQ(
      filesBelow(machine.folder.path()),
      (std::map<std::string, std::string>{
          {"zok/plusvier.dat", "4"}, {"zok/scorev2.dat", "theirs"}, {"zok/zokdat.dat", kCards}}));
}

struct RefusalCase {
  const char* name;
  std::map<std::string, std::string> machineFiles;
  // Only this many leading characters are compared, so a case may stop before the hash of the
  // machine's file.
  std::string refusal;  // how it begins
};

class ReplayDriveRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(ReplayDriveRefusals, NameTheDataFileThatIsNotTheSessions) {
  const RefusalCase& c = GetParam();
  const Machine machine(c.machineFiles);
  std::string refusal;
  const auto replay = ReplayDrive::make(
      recordingOf({userFile("C:/ZOK/scorev2.dat", "Karin"), dataFile("c:/zok/zokdat.dat", kCards)}),
      machine.drive(), refusal);
  EXPECT_FALSE(replay);
  EXPECT_EQ(refusal.substr(0, c.refusal.size()), c.refusal) << refusal;
}

// AnotherByte keeps the recorded length of 6, so only the hash can tell the files apart; Longer
// differs in size as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayDriveRefusals,
    testing::Values(
        RefusalCase{"AnotherByte",
                    {{"zokdat.dat", "1,2,4\n"}},
                    "the data file c:/zok/zokdat.dat here is not the session's (here: 6 bytes, "
                    "sha256 "},
        RefusalCase{"Longer",
                    {{"zokdat.dat", kCards + "5"}},
                    "the data file c:/zok/zokdat.dat here is not the session's (here: 7 bytes"},
        RefusalCase{
            "Missing",
            {},
            "the data file c:/zok/zokdat.dat is missing here (the session's: 6 bytes, sha256 " +
                sha256Hex(kCards) + ")"}),
    test::ByCaseName());

TEST(ReplayDrive, IsMadeInANamedFolderOnlyWhereThatHoldsNothingAndStaysThere) {
  const Machine machine({{"zokdat.dat", kCards}});
  const Recording recording = recordingOf({userFile("C:/ZOK/scorev2.dat", "Karin")});
  TempDir work;
  std::string refusal;
  // The returned drive is dropped at once, so the files found next show that a named folder
  // outlives its replay. The machine's zokdat.dat is not in this recording and must not appear
  // there.
  ReplayDrive::make(recording, machine.drive(), refusal, work.path() / "new");
  EXPECT_EQ(filesBelow(work.path() / "new"),
            (std::map<std::string, std::string>{{"ZOK/scorev2.dat", "Karin"}}))
      << refusal;
  // The same recording is refused too, since the folder now holds the first call's file.
  EXPECT_FALSE(ReplayDrive::make(recording, machine.drive(), refusal, work.path() / "new"));
  EXPECT_EQ(refusal, pathForReport(work.path() / "new") + " is not a new or empty folder");
  // A path that exists as a plain file is no folder to fill, so it must be refused as well.
  std::ofstream(work.path() / "file") << "x";
  EXPECT_FALSE(ReplayDrive::make(recording, machine.drive(), refusal, work.path() / "file"));
}

}  // namespace
}  // namespace zok
