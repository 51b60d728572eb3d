#pragma once
// Drive C: of the game's file names ("c:/zok/zokdat.dat", "C:/ZOK/scorev2.dat")
// mapped onto directories of this machine, names matched without regard to case.
//
// By default the game's data directory (the graphics data) and the user's data
// directory ($XDG_DATA_HOME/zok or ~/.local/share/zok, for files the game
// writes) both stand for C:/ZOK: reading looks in the user's directory first,
// then in the data directory; writing goes to the user's directory. With a
// drive directory the whole drive C: is that one directory.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zok {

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
  // nothing when the name is not on drive C: or leaves it.
  std::optional<std::filesystem::path> placeForWriting(std::string_view dosPath) const;

 private:
  DriveC() = default;
  // The name split into folders below C:/ and the file; false when unsafe.
  static bool splitDosPath(std::string_view dosPath, std::vector<std::string>& parts);
  std::optional<std::filesystem::path> locateBelow(const std::filesystem::path& root,
                                                   const std::vector<std::string>& parts) const;

  std::filesystem::path driveRoot_;  // non-empty: whole drive mapping
  std::filesystem::path dataDir_;
  std::filesystem::path userDir_;
};

}  // namespace zok
