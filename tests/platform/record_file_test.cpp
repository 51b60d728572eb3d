#include "platform/record_file.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fatal.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Record k starts at byte (k - 1) * 5, so record 3 starts at byte 10.
constexpr int kLength = 5;
constexpr const char* kName = "C:/ZOK/records.dat";

class RecordFileTest : public ::testing::Test {
 public:
  fs::path file() const { return drive.path() / "ZOK" / "records.dat"; }
  void writeBytes(const std::string& bytes) const {
    fs::create_directories(file().parent_path());
    std::ofstream(file(), std::ios::binary) << bytes;
  }
  std::string bytes() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  RecordFile open(RecordFile::Access access) const {
    return RecordFile::open(DriveC::directory(drive.path()), kName, kLength, access);
  }
  // The report of the failing step, or "" when it went through.
  template <typename Step>
  static FatalError failureOf(Step step) {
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
    fs::remove_all(drive.path() / "ZOK");
    c.prepare(*this);
    const FatalError error = failureOf([&] { open(c.access); });
    EXPECT_EQ(error.message, c.report);
    EXPECT_EQ(error.file, kName);
    EXPECT_NE(error.hostDetail.find(drive.path().string()), std::string::npos)
        << "the report names the file of this machine: " << error.hostDetail;
  }
  // The read-only file kept its record.
  fs::remove_all(drive.path() / "ZOK");
  writeBytes("11111");
  fs::permissions(file(), fs::perms::owner_read);
  failureOf([&] { open(RecordFile::Access::ReadWrite); });
  EXPECT_EQ(bytes(), "11111");
}

TEST_F(RecordFileTest, NoRoomOnTheDiskIsDiskFullAndTheRecordsStay) {
  writeBytes("11111");
  RecordFile records = open(RecordFile::Access::ReadWrite);
  FatalError error;
  {
    test::FileSizeLimit full(5);
    error = failureOf([&] { records.writeRecord(2, "ABCDE"); });
  }
  EXPECT_EQ(error.message, "Disk full");
  EXPECT_EQ(error.file, kName);
  EXPECT_TRUE(error.hostDetail.starts_with(file().string() + ": ")) << error.hostDetail;
  records.close();
  EXPECT_EQ(bytes(), "11111");
}

// Record k of the appending process below: its number, repeated.
std::string numberedRecord(int k) {
  // Only the last digit is used, which keeps the length at exactly five: record 12 is 22222.
  std::string record;
  while (record.size() < kLength) record += std::to_string(k % 10);
  return record;
}

// A pipe between this process and a child it forks.
class Pipe {
 public:
  Pipe() { EXPECT_EQ(::pipe(ends_), 0); }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  ~Pipe() {
    closeReading();
    closeWriting();
  }
  void signal() { EXPECT_EQ(::write(ends_[1], "x", 1), 1); }
  // Waits for one signal; false when the other side closed its end instead.
  bool await() {
    char byte = 0;
    ssize_t got = 0;
    while ((got = ::read(ends_[0], &byte, 1)) < 0 && errno == EINTR) {
    }
    return got == 1;
  }
  void closeReading() { closeEnd(ends_[0]); }
  void closeWriting() { closeEnd(ends_[1]); }

 private:
  static void closeEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int ends_[2] = {-1, -1};
};

// Runs the step in a child process, which never returns into the test
// program: status 0 when the step went through.
template <typename Step>
pid_t forkRunning(Step step) {
  const pid_t child = fork();
  if (child == 0) {
    try {
      step();
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  EXPECT_GE(child, 0);
  return child;
}

int exitStatusOf(pid_t child) {
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child tells through a pipe after each record it appended; it is killed
// at a random moment after a number of records the test chose, so that what
// it had appended by then is known whatever the machine's speed.
TEST_F(RecordFileTest, KilledAtRandomMomentsWhileAppendingTheEarlierRecordsStayWhole) {
  std::mt19937 random(20260101);
  std::size_t told = 0;
  int killedWithAPartialRecord = 0;
  for (int round = 0; round < 40; ++round) {
    Pipe appended;
    // The game's step, over and over: open, the first free record, write,
    // close.
    const pid_t child = forkRunning([&] {
      appended.closeReading();
      for (;;) {
        RecordFile records = open(RecordFile::Access::ReadWrite);
        const int next = records.firstFreeRecord();
        records.writeRecord(next, numberedRecord(next));
        records.close();
        appended.signal();
      }
    });
    appended.closeWriting();
    const int records = std::uniform_int_distribution<int>(1, 4)(random);
    for (int k = 0; k < records; ++k) ASSERT_TRUE(appended.await()) << "round " << round;
    told += static_cast<std::size_t>(records);
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string after = bytes();
    const std::size_t whole = after.size() / kLength;
    killedWithAPartialRecord += static_cast<int>(after.size() % kLength != 0);
    ASSERT_GE(whole, told) << "round " << round << ": records it had appended were lost";
    for (std::size_t k = 1; k <= whole; ++k) {
      ASSERT_EQ(after.substr((k - 1) * kLength, kLength), numberedRecord(static_cast<int>(k)))
          << "round " << round << ", record " << k;
    }
    told = whole;
  }
  ::testing::Test::RecordProperty("killedWithAPartialRecord", killedWithAPartialRecord);
}

// Whether the process waits for a lock: /proc/locks lists a waiter as
// "N: -> FLOCK ADVISORY WRITE PID ...".
bool waitsForALock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, arrow, kind, advisory, mode;
    pid_t holder = 0;
    fields >> number >> arrow >> kind >> advisory >> mode >> holder;
    if (arrow == "->" && holder == pid) return true;
  }
  return false;
}

// Two copies finish at the same moment: the first has counted the records
// and not yet written when the second one starts its append.
TEST_F(RecordFileTest, ACopyAppendingWhileAnotherHasCountedWaitsAndAppendsBehindIt) {
  if (!fs::exists("/proc/locks")) GTEST_SKIP() << "no /proc/locks to see a waiting process";
  writeBytes("11111");
  Pipe counted, goOn;
  const pid_t first = forkRunning([&] {
    RecordFile records = open(RecordFile::Access::ReadWrite);
    const int next = records.firstFreeRecord();
    counted.signal();
    goOn.await();
    records.writeRecord(next, "AAAAA");
  });
  ASSERT_TRUE(counted.await());
  const pid_t second = forkRunning([&] {
    RecordFile records = open(RecordFile::Access::ReadWrite);
    records.writeRecord(records.firstFreeRecord(), "BBBBB");
  });
  // The second copy waits for the file, or (where nothing holds it) has
  // appended already.
  int secondStatus = -1;
  for (;;) {
    int status = 0;
    if (waitpid(second, &status, WNOHANG) == second) {
      secondStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (waitsForALock(second)) break;
    usleep(1000);
  }
  goOn.signal();
  EXPECT_EQ(exitStatusOf(first), 0);
  if (secondStatus < 0) secondStatus = exitStatusOf(second);
  EXPECT_EQ(secondStatus, 0);
  EXPECT_EQ(bytes(),
            "11111"
            "AAAAA"
            "BBBBB");
}

// Copies of the game appending at once, released together: every record
// lands whole, and each copy's records in the order it wrote them.
TEST_F(RecordFileTest, TwelveCopiesAppendingAtOnceKeepEveryRecord) {
  constexpr int kCopies = 12, kEach = 40;
  Pipe start;
  std::vector<pid_t> copies;
  copies.reserve(kCopies);
  for (int c = 0; c < kCopies; ++c) {
    copies.push_back(forkRunning([&, c] {
      start.closeWriting();
      start.await();  // returns once the test closes its end
      for (int n = 1; n <= kEach; ++n) {
        char record[kLength + 1];
        std::snprintf(record, sizeof record, "%c%04d", 'A' + c, n);
        RecordFile records = open(RecordFile::Access::ReadWrite);
        records.writeRecord(records.firstFreeRecord(), record);
      }
    }));
  }
  start.closeWriting();
  for (pid_t copy : copies) EXPECT_EQ(exitStatusOf(copy), 0);
  const std::string after = bytes();
  ASSERT_EQ(after.size(), std::size_t{kCopies * kEach * kLength}) << "records were lost";
  std::vector<int> lastOf(kCopies, 0);
  for (std::size_t at = 0; at < after.size(); at += kLength) {
    const int copy = after[at] - 'A';
    ASSERT_TRUE(copy >= 0 && copy < kCopies) << "record " << at / kLength + 1;
    EXPECT_EQ(std::stoi(after.substr(at + 1, kLength - 1)), ++lastOf[copy])
        << "record " << at / kLength + 1 << " of copy " << copy;
  }
}

struct LinkCase {
  const char* what;
  // Given the drive's folder and one outside it.
  void (*prepare)(const fs::path& drive, const fs::path& outside);
  const char* readReport;
};

// A name of the drive never leads out of it: a link in the file's place, a
// dangling one, or a linked folder on the way.
TEST_F(RecordFileTest, ALinkLeadingOutOfTheDriveIsRefusedAndNothingOutsideChanges) {
  const LinkCase cases[] = {
      {"a link to a file outside",
       [](const fs::path& drive, const fs::path& outside) {
         std::ofstream(outside / "notes.txt") << "a line of someone's own\n";
         fs::create_directories(drive / "ZOK");
         fs::create_symlink(outside / "notes.txt", drive / "ZOK" / "records.dat");
       },
       "Path/File access error"},
      {"a dangling link",
       [](const fs::path& drive, const fs::path& outside) {
         fs::create_directories(drive / "ZOK");
         fs::create_symlink(outside / "new.txt", drive / "ZOK" / "records.dat");
       },
       "File not found"},
      {"a link to a file of the drive",
       [](const fs::path& drive, const fs::path&) {
         fs::create_directories(drive / "ZOK");
         std::ofstream(drive / "ZOK" / "other.dat") << "11111";
         fs::create_symlink(drive / "ZOK" / "other.dat", drive / "ZOK" / "records.dat");
       },
       "Path/File access error"},
      {"a linked folder",
       [](const fs::path& drive, const fs::path& outside) {
         fs::create_directories(outside / "games");
         std::ofstream(outside / "games" / "records.dat") << "11111";
         fs::create_symlink(outside / "games", drive / "ZOK");
       },
       "Path/File access error"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir outside;
    fs::remove_all(drive.path() / "ZOK");
    c.prepare(drive.path(), outside.path());
    const auto before = test::filesIn(outside.path());
    const FatalError writing = failureOf([&] { open(RecordFile::Access::ReadWrite); });
    EXPECT_EQ(writing.message, "Path/File access error");
    EXPECT_EQ(writing.file, kName);
    EXPECT_TRUE(writing.hostDetail.starts_with(file().string() + " ")) << writing.hostDetail;
    EXPECT_EQ(failureOf([&] { open(RecordFile::Access::Read); }).message, c.readReport);
    EXPECT_EQ(test::filesIn(outside.path()), before);
  }
}

// A sparse file of that many bytes.
void makeSparse(const fs::path& path, std::uintmax_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).close();
  fs::resize_file(path, size);
}

// Record numbers reach 2^31 - 1: a file that holds as many is never
// appended to, where counting on would write over one of its records.
TEST_F(RecordFileTest, AFileHoldingTheMostRecordsIsRefusedAndKeptAsItWas) {
  constexpr std::uintmax_t kMost = RecordFile::kMostRecords;
  struct Case {
    const char* what;
    std::uintmax_t size;
    bool appends;
  } cases[] = {
      {"one record short", (kMost - 1) * kLength, true},
      {"the most", kMost * kLength, false},
      {"the most and a partial record", kMost * kLength + 2, false},
      {"more than the most", (kMost + 4) * kLength, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(drive.path() / "ZOK");
    makeSparse(file(), c.size);
    RecordFile records = open(RecordFile::Access::ReadWrite);
    EXPECT_EQ(records.wholeRecords(), static_cast<int>(std::min(c.size / kLength, kMost)));
    const FatalError error = failureOf([&] {
      const int next = records.firstFreeRecord();
      records.writeRecord(next, "ABCDE");
    });
    records.close();
    std::ifstream in(file(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>((kMost - 1) * kLength));
    std::string last(kLength, '?');
    in.read(last.data(), kLength);
    if (c.appends) {
      EXPECT_EQ(error.message, "");
      EXPECT_EQ(fs::file_size(file()), kMost * kLength);
      EXPECT_EQ(last, "ABCDE");
    } else {
      EXPECT_EQ(error.message, "Bad record number");
      EXPECT_NE(error.hostDetail.find(file().string()), std::string::npos) << error.hostDetail;
      EXPECT_EQ(fs::file_size(file()), c.size);
      EXPECT_EQ(last, std::string(kLength, '\0'));
    }
  }
  fs::remove_all(drive.path() / "ZOK");
}

}  // namespace
}  // namespace zok
