// Drive C: on this machine: what a report says when a name leads nowhere
// useful, and a mapping that survives a missing home and working folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/fatal.hpp"
#include "platform/files.hpp"
#include "platform/number_file.hpp"
#include "platform/record_file.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Sets an environment variable (or removes it) for the test's span.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

FatalError openFailure(const DriveC& drive, const char* dosPath) {
  try {
    NumberFile::open(drive, dosPath);
  } catch (const FatalError& error) {
    return error;
  }
  return {"opened", dosPath};
}

struct PlaceCase {
  const char* what;
  std::function<void(const fs::path& zok)> prepare;  // given the folder zok
  const char* message;
  std::string detailEnd;  // how the host's side of the report ends
};

// The platform's report stays as it was; standard error also learns where the
// name led.
TEST(DriveCReport, WhatIsInPlaceOfTheFileIsNamedWithItsHostPath) {
  const std::string file = "/zok/plusvier.dat";
  const PlaceCase cases[] = {
      {"no folder", [](const fs::path&) {}, "Path not found", "/ZOK"},
      {"a file for the folder", [](const fs::path& zok) { std::ofstream(zok) << "1\n"; },
       "Path not found", "/zok is a file"},
      {"no file", [](const fs::path& zok) { fs::create_directories(zok); }, "File not found", file},
      {"a directory", [](const fs::path& zok) { fs::create_directories(zok / "plusvier.dat"); },
       "File not found", file + " is a directory"},
      {"a device",
       [](const fs::path& zok) {
         fs::create_directories(zok);
         fs::create_symlink("/dev/null", zok / "plusvier.dat");
       },
       "File not found", file + " is a device"},
      {"a pipe",
       [](const fs::path& zok) {
         fs::create_directories(zok);
         ASSERT_EQ(mkfifo((zok / "PLUSVIER.DAT").c_str(), 0600), 0);
       },
       "File not found", "/zok/PLUSVIER.DAT is not a regular file"},
  };
  for (const PlaceCase& c : cases) {
    TempDir drive;
    c.prepare(drive.path() / "zok");
    const FatalError error = openFailure(DriveC::directory(drive.path()), "C:/ZOK/plusvier.dat");
    EXPECT_EQ(error.message, c.message) << c.what;
    EXPECT_EQ(error.file, "C:/ZOK/plusvier.dat") << c.what;
    EXPECT_NE(error.hostDetail.find(drive.path().string()), std::string::npos)
        << c.what << ": " << error.hostDetail;
    EXPECT_TRUE(error.hostDetail.ends_with(c.detailEnd)) << c.what << ": " << error.hostDetail;
  }
}

// Root opens any file: a test run as root looks as nobody.
class UnprivilegedSpan {
 public:
  UnprivilegedSpan(const UnprivilegedSpan&) = delete;
  UnprivilegedSpan& operator=(const UnprivilegedSpan&) = delete;
  UnprivilegedSpan() : wasRoot_(geteuid() == 0) {
    if (wasRoot_) {
      EXPECT_EQ(seteuid(65534), 0);
    }
  }
  ~UnprivilegedSpan() {
    if (wasRoot_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }

 private:
  bool wasRoot_;
};

TEST(DriveCReport, AFileThatCannotBeOpenedSaysWhy) {
  TempDir drive;
  fs::create_directories(drive.path() / "zok");
  const fs::path file = drive.path() / "zok" / "plusvier.dat";
  std::ofstream(file) << "1\n";
  fs::permissions(file, fs::perms::none);
  FatalError error;
  {
    UnprivilegedSpan nobody;
    error = openFailure(DriveC::directory(drive.path()), "C:/ZOK/plusvier.dat");
  }
  EXPECT_EQ(error.message, "File not found");
  EXPECT_EQ(error.hostDetail, file.string() + ": Permission denied");
}

// Both folders of the standard mapping are named: the user's and the data's.
TEST(DriveCReport, TheStandardMappingNamesBothFolders) {
  TempDir data, user;
  const FatalError error = openFailure(DriveC(data.path(), user.path()), "c:/zok/zokdat.dat");
  EXPECT_EQ(error.message, "File not found");
  EXPECT_EQ(error.hostDetail, "there is no " + (user.path() / "zokdat.dat").string() +
                                  "; there is no " + (data.path() / "zokdat.dat").string());
}

// With no XDG_DATA_HOME, no HOME and the working folder deleted, the game
// still reads its data; there is only nowhere to write.
TEST(DriveCStandard, ADeletedWorkingFolderWithoutAHomeLeavesTheDataReadable) {
  TempDir data;
  std::ofstream(data.path() / "zokdat.dat") << "1\n";
  const int here = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(here, 0);
  std::optional<DriveC> drive;
  {
    TempDir gone;
    ASSERT_EQ(chdir(gone.path().c_str()), 0);
  }  // removed while it is the working folder
  {
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr), noHome("HOME", nullptr);
    ScopedEnv dataDir("ZOK_DATA_DIR", data.path().c_str());
    EXPECT_NO_THROW(drive.emplace(DriveC::standard()));
  }
  ASSERT_EQ(fchdir(here), 0);
  ::close(here);
  ASSERT_TRUE(drive);
  EXPECT_EQ(drive->findForReading("c:/zok/zokdat.dat"), data.path() / "zokdat.dat");
  EXPECT_FALSE(drive->placeForWriting("C:/ZOK/scorev2.dat"));
  EXPECT_EQ(openFailure(*drive, "C:/ZOK/scorev2.dat").message, "File not found");
  try {
    RecordFile::open(*drive, "C:/ZOK/scorev2.dat", 51, RecordFile::Access::ReadWrite);
    ADD_FAILURE() << "opened for writing with nowhere to write";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.message, "Bad file name");
    EXPECT_EQ(error.hostDetail,
              "XDG_DATA_HOME and HOME are not set and the working folder is gone: "
              "there is no folder for the game's files");
  }
}

// Without XDG_DATA_HOME and HOME the game's files go to a folder of the
// working folder, or nowhere: a report about writing says so.
TEST(DriveCStandard, WithoutAHomeAReportAboutWritingSaysWhereTheFilesWouldGo) {
  TempDir data, here;
  fs::permissions(here.path(), fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
  const int before = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(before, 0);
  ASSERT_EQ(chdir(here.path().c_str()), 0);
  FatalError error;
  {
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr), noHome("HOME", nullptr);
    ScopedEnv dataDir("ZOK_DATA_DIR", data.path().c_str());
    const DriveC drive = DriveC::standard();
    UnprivilegedSpan nobody;  // the working folder cannot be written
    try {
      RecordFile::open(drive, "C:/ZOK/scorev2.dat", 51, RecordFile::Access::ReadWrite);
    } catch (const FatalError& failure) {
      error = failure;
    }
  }
  ASSERT_EQ(fchdir(before), 0);
  ::close(before);
  EXPECT_EQ(error.message, "Path not found");
  const std::string folder = (here.path() / "zok-data").string();
  EXPECT_TRUE(error.hostDetail.starts_with(folder + "/scorev2.dat: ")) << error.hostDetail;
  EXPECT_TRUE(error.hostDetail.ends_with(
      "; XDG_DATA_HOME and HOME are not set, so the game's files go to " + folder))
      << error.hostDetail;
}

}  // namespace
}  // namespace zok
