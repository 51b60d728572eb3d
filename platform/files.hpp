#pragma once
// Drive C: of the game's file names ("c:/zok/zokdat.dat", "C:/ZOK/scorev2.dat")
// mapped onto directories of this machine, names matched without regard to case.
//
// By default the game's data directory (the graphics data) and the user's data
// directory ($XDG_DATA_HOME/zok or ~/.local/share/zok, for files the game
// writes) both stand for C:/ZOK: reading looks in the user's directory first,
// then in the data directory; writing goes to the user's directory. With a
// drive directory the whole drive C: is that one directory.
//
// Nothing here throws: every file-system call takes an error code, and a
// failure reads as a missing file or folder. Where the user's directory cannot
// be found (no XDG_DATA_HOME, no HOME and the working folder gone), C:/ZOK is
// the data directory alone and nothing can be written.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zok {

// A host path as a user would look for it: absolute where the working folder
// is known.
std::string pathForReport(const std::filesystem::path& path);

class DriveC;

// Told of every name the game looks for on the drive, to read it or to write
// it, before it is looked for (a recording keeps what the session found).
class DriveWitness {
 public:
  virtual void lookingFor(const DriveC& drive, std::string_view dosPath) = 0;

 protected:
  ~DriveWitness() = default;
};

class DriveC {
 public:
  // Default mapping, from the build's data directory and the environment.
  static DriveC standard();
  // The whole drive C: is this directory.
  static DriveC directory(std::filesystem::path root);
  DriveC(std::filesystem::path dataDir, std::filesystem::path userDir);

  // Where an existing file of that name is, or nothing (the name is not on
  // drive C:, leaves it with "..", or no such file exists).
  std::optional<std::filesystem::path> findForReading(std::string_view dosPath) const;
  // Whether the folder that would hold a file of that name exists (the old
  // file system told "Path not found" from "File not found" by it).
  bool folderExists(std::string_view dosPath) const;
  // Where a file of that name is written (its folder created on demand), or
  // nothing when the name is not on drive C:, leaves it, or there is no
  // directory for the user's files.
  std::optional<std::filesystem::path> placeForWriting(std::string_view dosPath) const;
  // For a report on standard error: where the name leads on this machine and
  // what is there, e.g. "/home/u/.local/share/zok/zokdat.dat is a directory".
  std::string whereIs(std::string_view dosPath) const;
  // Whether the folder of that host path, as the file system resolves it
  // (links on the way included), lies in one of the drive's folders.
  bool holdsFolderOf(const std::filesystem::path& path) const;
  // For a report about writing: where the files the game writes go when that
  // is not the usual place ("XDG_DATA_HOME and HOME are not set, ..."), or
  // "".
  const std::string& writingNote() const { return writingNote_; }
  // The witness of the lookups from now on (nullptr: none); copies keep it.
  void setWitness(DriveWitness* witness) { witness_ = witness; }

 private:
  DriveC() = default;
  // The name split into folders below C:/ and the file; false when unsafe.
  static bool splitDosPath(std::string_view dosPath, std::vector<std::string>& parts);
  static std::optional<std::filesystem::path> locateBelow(const std::filesystem::path& root,
                                                          const std::vector<std::string>& parts);
  // The roots C:/ZOK's files are read from, in order, and the folders below
  // them the name leads through; false when the name is not there.
  bool readingRoots(std::vector<std::string>& parts,
                    std::vector<std::filesystem::path>& roots) const;

  std::filesystem::path driveRoot_;  // non-empty: whole drive mapping
  std::filesystem::path dataDir_;
  std::filesystem::path userDir_;  // empty: there is none
  std::string writingNote_;
  DriveWitness* witness_ = nullptr;
};

}  // namespace zok
