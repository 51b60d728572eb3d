/*
 * Reads whole numbers from text, given directly or opened through a C: name, and checks values,
 * error messages and how much of the file is read. readNumber takes the next number and readWords
 * fills a whole vector. Both work forward from one position, so numbers before a fault are still
 * delivered and the fault surfaces when its number is asked for. Failures arrive as FatalError
 * carrying a message, the name asked for and, for content of an opened file, its real path.
 */
#include "platform/number_file.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fatal.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

// Asks for exactly count numbers and then stops, so text after them is not looked at.
std::vector<int> readAll(const std::string& text, int count) {
  NumberFile file(text, "test.dat");
  std::vector<int> numbers;
  numbers.reserve(count);
  for (int k = 0; k < count; ++k) numbers.push_back(file.readNumber());
  return numbers;
}

// The length of numbers is also how many are asked for.
struct GoodCase {
  const char* text;
  std::vector<int> numbers;
};

TEST(NumberFile, ReadsNumbersAcrossSeparatorsAndLayouts) {
  // A comma together with the blanks and line ends around it separates once, so "1,2,\n3" has no
  // empty number in it. The values reach both ends of the 16-bit range.
  const GoodCase cases[] = {
      {"1,2,3", {1, 2, 3}},
      {"1\n2\n3\n", {1, 2, 3}},
      {"1\r\n2\r\n3\r\n", {1, 2, 3}},
      {"1,2,\n3", {1, 2, 3}},
      {"  -5 ,\t+7\n\n\n 32767,-32768", {-5, 7, 32767, -32768}},
      {"1 2", {1, 2}},
      {"007,-0", {7, 0}},
      {"4,5,6,7,8", {4, 5}},  // numbers left over are never read
  };
  for (const GoodCase& c : cases) {
    EXPECT_EQ(readAll(c.text, static_cast<int>(c.numbers.size())), c.numbers) << c.text;
  }
}

struct BadCase {
  const char* text;
  int readable;  // numbers read before the failure
  const char* message;
};

TEST(NumberFile, EndsTheProgramOnBadInputNamingTheFile) {
  // The limits are one past those of 16 bits. In "1,,2" the second comma stands where a number
  // should, and "12x" fails as a whole instead of giving 12.
  const BadCase cases[] = {
      {"", 0, "Input past end of file"},
      {"1,2\n  \n", 2, "Input past end of file"},
      {"32768", 0, "Overflow"},
      {"-32769", 0, "Overflow"},
      {"123456789012345678901234567890", 0, "Overflow"},
      {"abc", 0, "Bad number in data file"},
      {"1.5", 0, "Bad number in data file"},
      {"1,,2", 1, "Bad number in data file"},
      {"-", 0, "Bad number in data file"},
      {"12x", 0, "Bad number in data file"},
  };
  for (const BadCase& c : cases) {
    NumberFile file(c.text, "c:/zok/test.dat");
    // These must not throw; the fault may show only at the number that has it.
    for (int k = 0; k < c.readable; ++k) file.readNumber();
    try {
      file.readNumber();
      // Reached when no error came.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, c.message) << c.text;
      EXPECT_EQ(error.file, "c:/zok/test.dat");
    }
  }
}

// A report about what a file of the machine holds names that file: a damaged
// copy in the user's folder may hide the good one.
TEST(NumberFile, AReportAboutTheContentNamesTheFileOfThisMachine) {
  const BadCase cases[] = {
      {"1,2\n", 2, "Input past end of file"},
      {"32768", 0, "Overflow"},
      {"1,x", 1, "Bad number in data file"},
      {"1 2x", 1, "Bad number in data file"},
  };
  for (const BadCase& c : cases) {
    test::TempDir drive;
    std::filesystem::create_directories(drive.path() / "zok");
    const std::filesystem::path file = drive.path() / "zok" / "zokdat.dat";
    std::ofstream(file) << c.text;
    NumberFile numbers = NumberFile::open(DriveC::directory(drive.path()), "c:/zok/zokdat.dat");
    try {
      // One reading more than there are good numbers: with readable = 2, k runs over 0, 1 and 2,
      // and the last one has to throw.
      for (int k = 0; k <= c.readable; ++k) numbers.readNumber();
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.message, c.message) << c.text;
      // The real path on this machine, where the file member checked above holds the C: name.
      EXPECT_EQ(error.hostDetail, file.string()) << c.text;
    }
  }
}

TEST(NumberFile, OpensDriveCNamesWithoutRegardToCase) {
  test::TempDir drive;
  std::filesystem::create_directories(drive.path() / "ZOK");
  std::ofstream(drive.path() / "ZOK" / "ZokDat.DAT") << "11,-12\n13\n";
  NumberFile file = NumberFile::open(DriveC::directory(drive.path()), "c:/zok/zokdat.dat");
  std::vector<std::int16_t> words(3);
  // The vector's size decides how many numbers are read, here three across a comma and a line end.
  file.readWords(words);
  EXPECT_EQ(words, (std::vector<std::int16_t>{11, -12, 13}));
}

TEST(NumberFile, AMissingFileOrFolderIsReportedAsTheOldFileSystemDid) {
  test::TempDir drive;
  // Opens the missing file and returns the message of the error. The text at the end comes back if
  // opening worked, and matches neither expectation.
  auto openFailure = [&] {
    try {
      NumberFile::open(DriveC::directory(drive.path()), "C:/ZOK/plusvier.dat");
    } catch (const FatalError& error) {
      EXPECT_EQ(error.file, "C:/ZOK/plusvier.dat");
      return error.message;
    }
    return std::string("opened a missing file");
  };
  EXPECT_EQ(openFailure(), "Path not found") << "no folder C:/ZOK";
  // Now the folder exists and the file still does not, which changes the message.
  std::filesystem::create_directories(drive.path() / "ZOK");
  EXPECT_EQ(openFailure(), "File not found");
}

// The file is read a buffer at a time: numbers, signs and separators that
// fall across the buffer's edges read as if the file were whole, whatever
// the layout puts there.
TEST(NumberFile, ReadsAcrossTheEdgesOfItsBuffer) {
  std::vector<int> numbers;
  numbers.reserve(12000);
  // 7919 is odd, so the remainders do not repeat within 65536 steps: 12000 different values spread
  // over the 16-bit range, starting with -32768 and -24849. Their lengths vary, which varies what
  // meets a buffer's edge.
  for (int k = 0; k < 12000; ++k) numbers.push_back((k * 7919) % 65536 - 32768);
  const char* separators[] = {",", "\n", "\r\n", " , ", "  \n"};
  // Leading blanks push the whole text along by 0 to 6 bytes, so an edge that falls between two
  // numbers in one round cuts through a number in another.
  for (int shift = 0; shift < 7; ++shift) {
    for (const char* separator : separators) {
      test::TempDir drive;
      std::filesystem::create_directories(drive.path() / "zok");
      {
        // The inner block closes the stream, so the text is on disk before it is read. Binary mode
        // keeps "\r\n" as given.
        std::ofstream out(drive.path() / "zok" / "zokdat.dat", std::ios::binary);
        out << std::string(shift, ' ');
        for (int n : numbers) out << n << separator;
      }
      NumberFile file = NumberFile::open(DriveC::directory(drive.path()), "c:/zok/zokdat.dat");
      std::vector<int> read;
      for (std::size_t k = 0; k < numbers.size(); ++k) read.push_back(file.readNumber());
      EXPECT_EQ(read, numbers) << "shift " << shift << ", separator '" << separator << "'";
      // The text ends with a separator, which must not count as one more number.
      EXPECT_THROW(file.readNumber(), FatalError) << "nothing after the last number";
    }
  }
}

// How far this process has read the open file at that path (the "pos" of its
// descriptor), or -1 when it has the file not open.
long long readingPosition(const std::filesystem::path& path) {
  // Linux lists a process's open descriptors here as links to their files.
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    // A link that cannot be read gives an empty path instead of an exception, and so is passed
    // over.
    std::error_code error;
    if (std::filesystem::read_symlink(fd.path(), error) != path) continue;
    std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
    std::string key;
    long long position = -1;
    // Skips word by word up to the label, leaving its value as the next thing to read.
    while (info >> key && key != "pos:") {
    }
    info >> position;
    return position;
  }
  return -1;
}

// A valid file followed by two gigabytes of nothing (a sparse file): only
// the numbers wanted are read, and of the tail no more than one buffer.
TEST(NumberFile, AHugeTailIsNeverRead) {
  test::TempDir drive;
  std::filesystem::create_directories(drive.path() / "zok");
  const auto path = drive.path() / "zok" / "zokdat.dat";
  {
    std::ofstream out(path, std::ios::binary);
    for (int k = 0; k < 34320; ++k) out << k % 1000 << "\n";
  }
  const auto size = std::filesystem::file_size(path);
  // Lengthens the file without writing: the new part reads as zero bytes. The ull suffix matters,
  // as 2 << 30 does not fit an int.
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(size + (2ull << 30))), 0);
  NumberFile file = NumberFile::open(DriveC::directory(drive.path()), "c:/zok/zokdat.dat");
  std::vector<std::int16_t> words(34320);
  file.readWords(words);
  EXPECT_EQ(words.back(), 34319 % 1000);
  const long long position = readingPosition(path);
  // The last number is 319, with its line end 4 bytes, so reading must at least have come to where
  // it starts.
  EXPECT_GE(position, static_cast<long long>(size) - 4);
  // Reading ahead may pass the last number by at most one buffer.
  EXPECT_LE(position, static_cast<long long>(size + NumberFile::kBufferBytes));
  file.close();
  // After close the descriptor is gone, so the search finds no link to the path.
  EXPECT_EQ(readingPosition(path), -1) << "closed";
}

}  // namespace
}  // namespace zok
