/*
 * Checks a file of fixed-length records: creating it, counting whole records, reading and writing
 * by number, and the errors reported when a step fails. The fixture keeps two views of the same
 * file, the RecordFile under test and plain streams that set up or read back the raw bytes. Record
 * numbers start at 1, and the next free one is wholeRecords() + 1. The last test kills a writing
 * child process again and again and checks that what was complete stays complete.
 */
#include "platform/record_file.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/fatal.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Record k starts at byte (k - 1) * 5, so record 3 starts at byte 10.
constexpr int kLength = 5;
constexpr const char* kName = "C:/ZOK/records.dat";

// The members are public because the prepare steps below reach them through a RecordFileTest
// reference, which protected access would not allow from a derived test class.
class RecordFileTest : public ::testing::Test {
 public:
  fs::path file() const { return drive.path() / "ZOK" / "records.dat"; }
  // Replaces the content: opening the stream for output cuts an existing file to nothing first.
  void writeBytes(const std::string& bytes) {
    fs::create_directories(file().parent_path());
    std::ofstream(file(), std::ios::binary) << bytes;
  }
  // Gives an empty string when the file does not exist, which the kill test relies on if the child
  // dies before creating it.
  std::string bytes() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  RecordFile open(RecordFile::Access access) {
    return RecordFile::open(DriveC::directory(drive.path()), kName, kLength, access);
  }
  // The report of the failing step, or "" when it went through.
  template <typename Step>
  static FatalError failureOf(Step step) {
    // Only a FatalError is turned into a result; other exceptions go on and fail the test.
    try {
      step();
    } catch (const FatalError& error) {
      return error;
    }
    return {};
  }

  TempDir drive;
};

TEST_F(RecordFileTest, AMissingFileIsCreatedEmptyForWriting) {
  // The drive is still empty, so opening for writing has to make the folder as well as the file.
  RecordFile records = open(RecordFile::Access::ReadWrite);
  EXPECT_EQ(records.wholeRecords(), 0);
  records.writeRecord(1, "ABCDE");
  records.close();
  EXPECT_EQ(bytes(), "ABCDE");
}

TEST_F(RecordFileTest, APartialRecordAtTheEndIsNoneAndTheNextRecordGoesOverIt) {
  writeBytes(
      "11111"
      "22222"
      "33");
  RecordFile records = open(RecordFile::Access::ReadWrite);
  // Twelve bytes make two whole records with two bytes over. Record 3 then starts at byte 10 and
  // covers those two.
  ASSERT_EQ(records.wholeRecords(), 2);
  EXPECT_EQ(records.readRecord(2), "22222");
  records.writeRecord(3, "ABCDE");
  EXPECT_EQ(records.wholeRecords(), 3);
  records.close();
  EXPECT_EQ(bytes(),
            "11111"
            "22222"
            "ABCDE");
}

TEST_F(RecordFileTest, ReadingLeavesTheFileAsItWas) {
  writeBytes(
      "11111"
      "2");
  const RecordFile records = open(RecordFile::Access::Read);
  EXPECT_EQ(records.wholeRecords(), 1);
  EXPECT_EQ(records.readRecord(1), "11111");
  // Compared while the file is still open: the single byte after the first record must not have
  // been cut off.
  EXPECT_EQ(bytes(),
            "11111"
            "2");
}

TEST_F(RecordFileTest, FailuresAreReportedWithTheFileAndTouchNothing) {
  struct Case {
    const char* what;
    void (*prepare)(RecordFileTest&);
    RecordFile::Access access;
    const char* report;
  } cases[] = {
      {"a read-only file",
       [](RecordFileTest& t) {
         t.writeBytes("11111");
         // This replaces the whole mode, so no write permission remains.
         fs::permissions(t.file(), fs::perms::owner_read | fs::perms::group_read);
       },
       RecordFile::Access::ReadWrite, "Permission denied"},
      {"a folder in its place", [](RecordFileTest& t) { fs::create_directories(t.file()); },
       RecordFile::Access::ReadWrite, "Path/File access error"},
      {"no file to read", [](RecordFileTest& t) { fs::create_directories(t.file().parent_path()); },
       RecordFile::Access::Read, "File not found"},
      {"no folder to read in", [](RecordFileTest&) {}, RecordFile::Access::Read, "Path not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes what the case before left behind. A read-only file can go too, since deleting
    // depends on the folder's permissions.
    fs::remove_all(drive.path() / "ZOK");
    c.prepare(*this);
    const FatalError error = failureOf([&] { open(c.access); });
    EXPECT_EQ(error.message, c.report);
    EXPECT_EQ(error.file, kName);
  }
  // The read-only file kept its record.
  fs::remove_all(drive.path() / "ZOK");
  writeBytes("11111");
  fs::permissions(file(), fs::perms::owner_read);
  // The report was checked above; here only the bytes left behind matter, so the result is
  // dropped.
  failureOf([&] { open(RecordFile::Access::ReadWrite); });
  EXPECT_EQ(bytes(), "11111");
}

TEST_F(RecordFileTest, NoRoomOnTheDiskIsDiskFull) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  fs::create_directories(file().parent_path());
  // Writes to /dev/full fail with "no space left". The link puts that device under the name of the
  // record file, so no disk has to be filled.
  fs::create_symlink("/dev/full", file());
  RecordFile records = open(RecordFile::Access::ReadWrite);
  const FatalError error = failureOf([&] { records.writeRecord(1, "ABCDE"); });
  EXPECT_EQ(error.message, "Disk full");
  EXPECT_EQ(error.file, kName);
}

// Record k of the appending process below: its number, repeated.
std::string numberedRecord(int k) {
  // Only the last digit is used, which keeps the length at exactly five: record 12 is 22222.
  std::string record;
  while (record.size() < kLength) record += std::to_string(k % 10);
  return record;
}

TEST_F(RecordFileTest, KilledAtRandomMomentsWhileAppendingTheEarlierRecordsStayWhole) {
  // The fixed seed repeats the same delays in every run, though how far the child gets still
  // depends on the machine.
  std::mt19937 random(20260101);
  std::size_t wholeBefore = 0;
  int killedWithAPartialRecord = 0;
  for (int round = 0; round < 40; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The game's step, over and over: open, the first free record, write,
      // close; never back into the test program.
      try {
        for (;;) {
          RecordFile records = open(RecordFile::Access::ReadWrite);
          // The number comes from the file's length at each opening, so a piece left by a kill is
          // overwritten by the next record.
          const int next = records.wholeRecords() + 1;
          records.writeRecord(next, numberedRecord(next));
          records.close();
        }
      } catch (...) {
        // Ends the child at once, without the exit handlers and test reporting it inherited from
        // the parent.
        _exit(1);
      }
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
    kill(child, SIGKILL);
    // Waits until the child is really gone, so the file can no longer change while it is read, and
    // clears its process entry.
    waitpid(child, nullptr, 0);
    const std::string after = bytes();
    const std::size_t whole = after.size() / kLength;
    // With 23 bytes there are 4 whole records and 3 bytes over, which counts as one partial
    // record.
    killedWithAPartialRecord += after.size() % kLength != 0;
    ASSERT_GE(whole, wholeBefore) << "round " << round << ": whole records were lost";
    // The file carries over from round to round, so all records are compared, not just the new
    // ones.
    for (std::size_t k = 1; k <= whole; ++k) {
      ASSERT_EQ(after.substr((k - 1) * kLength, kLength), numberedRecord(static_cast<int>(k)))
          << "round " << round << ", record " << k;
    }
    wholeBefore = whole;
  }
  EXPECT_GT(wholeBefore, 40u) << "the appending process hardly ran";
  ::testing::Test::RecordProperty("killedWithAPartialRecord", killedWithAPartialRecord);
}

}  // namespace
}  // namespace zok
