// Writing to drive C: and telling the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/file_write.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::TempDir;

// The override only counts and does not call the base version, so the count is the one trace a
// notification leaves.
class CountingHost : public VirtualHost {
 public:
  void filesChanged() override { ++changes; }
  int changes = 0;
};

// Reads in binary so that a zero byte survives; a file that cannot be opened gives an empty
// string.
std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileWrite, AppendsCreatingTheFileAndTellsTheHostEveryTime) {
  TempDir root;
  CountingHost host;
  const DriveC drive = DriveC::directory(root.path());
  appendToFile(drive, host, "C:/ZOK/scorev2.dat", "first ");
  // The explicit length keeps the zero byte, which would otherwise end the literal after "sec".
  // The other spelling must reach the same file, so 6 + 6 bytes make the 12 expected below.
  appendToFile(drive, host, "c:/zok/SCOREV2.DAT", std::string("sec\0nd", 6));
  EXPECT_EQ(contents(root.path() / "ZOK" / "scorev2.dat"), std::string("first sec\0nd", 12));
  EXPECT_EQ(host.changes, 2);
}

TEST(FileWrite, WritesGoToTheUsersFolderOfTheStandardMapping) {
  TempDir data, user;
  CountingHost host;
  // The unnamed stream closes at the end of the statement, so "shipped" is on disk before the
  // append.
  std::ofstream(data.path() / "scorev2.dat") << "shipped";
  appendToFile(DriveC(data.path(), user.path()), host, "C:/ZOK/scorev2.dat", "mine");
  EXPECT_EQ(contents(user.path() / "scorev2.dat"), "mine");
  EXPECT_EQ(contents(data.path() / "scorev2.dat"), "shipped");
}

TEST(FileWrite, ANameThatCannotBeWrittenEndsTheProgramWithTheReport) {
  TempDir root;
  // A directory under the file's name makes the open fail although the path is found.
  std::filesystem::create_directories(root.path() / "zok" / "taken.dat");
  const DriveC drive = DriveC::directory(root.path());
  struct Case {
    const char* name;
    const char* report;
  } cases[] = {
      {"D:/ZOK/x.dat", "Path not found"},
      {"C:/ZOK/../../x.dat", "Path not found"},
      {"C:/ZOK/taken.dat", "Permission denied"},
  };
  for (const Case& c : cases) {
    // A new host for each case, so the zero checked below belongs to this name alone.
    CountingHost host;
    try {
      appendToFile(drive, host, c.name, "x");
      ADD_FAILURE() << c.name << " was written";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, c.report) << c.name;
      EXPECT_EQ(error.file, c.name);
    }
    EXPECT_EQ(host.changes, 0) << c.name << ": nothing was written";
  }
}

}  // namespace
}  // namespace zok
