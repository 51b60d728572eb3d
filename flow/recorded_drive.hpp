#pragma once
// Drive C: in recorded sessions: the files of the game's a recording keeps,
// and the drive a replay runs on.
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/files.hpp"
#include "platform/host/recording.hpp"

namespace zok {

// Every file of drive C: the game opens, by the name it opens it by: the
// user's files (the high-score file, the remembered answers, the language
// choice) and the graphics data files.
std::span<const KnownFile> gameFiles();

// The drive a replay runs on: a fresh temporary folder of its own holding the
// user's files as the recorded session found them and copies of this
// machine's data files, each the very one the session read. Nothing of the
// machine's drive is written, and a data file the session found missing is
// missing here too. The folder goes with the object, unless it was named.
class ReplayDrive {
 public:
  // The drive, or nothing with the reason in `refusal`: a data file here
  // that is not the recorded one (missing, or another size or digest), no
  // temporary folder to be had, or a named folder that holds something.
  // A named folder (made if need be) is left as the replay leaves it.
  static std::unique_ptr<ReplayDrive> make(const Recording& recording, const DriveC& machine,
                                           std::string& refusal,
                                           const std::filesystem::path& named = {});
  ~ReplayDrive();
  ReplayDrive(const ReplayDrive&) = delete;
  ReplayDrive& operator=(const ReplayDrive&) = delete;

  DriveC drive() const { return DriveC::directory(folder_); }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  ReplayDrive(std::filesystem::path folder, bool temporary)
      : folder_(std::move(folder)), temporary_(temporary) {}
  // Puts the file into the folder; false (with the reason) when it cannot.
  bool restore(const RecordedFile& file, const DriveC& machine, std::string& refusal) const;

  std::filesystem::path folder_;
  bool temporary_ = true;
};

}  // namespace zok
