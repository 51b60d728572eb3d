/*
 * Lays out a folder as the drive C: of a replay and fills it from a recording. make chooses the
 * folder, gives it to a ReplayDrive and calls restore for each recorded file, stopping at the
 * first refusal. A user's file is written from the bytes in the recording; a data file is copied
 * from this machine, once its size and digest match the recorded ones.
 */
#include "flow/recorded_drive.hpp"

#include <cstdlib>

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "flow/language_choice.hpp"
#include "frontend/graphics_loader.hpp"
#include "frontend/high_scores.hpp"
#include "frontend/last_answers.hpp"
#include "platform/sha256.hpp"

namespace zok {
namespace fs = std::filesystem;
namespace {

constexpr KnownFile kGameFiles[] = {
    {kCardPicturesFile, false}, {kButtonPicturesFile, false}, {kPlusFourPictureFile, false},
    {kHighScoreFile, true},     {kLastAnswersFile, true},     {kLanguageFile, true},
};

// Nothing comes back only when the file cannot be opened; an empty file gives an empty string, so
// missing and empty stay apart.
std::optional<std::string> contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// restore compares these texts to decide whether two files are the same and also shows them in its
// refusals, so both sides must be built here.
std::string identityText(std::uint64_t size, const std::string& sha256) {
  return std::to_string(size) + " bytes, sha256 " + sha256;
}

// A folder of our own, made for this replay alone (mode 0700, a new name).
std::optional<fs::path> freshFolder() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) return std::nullopt;
  // mkdtemp writes the chosen name over the X's in place, so it needs a writable string, which
  // afterwards holds the real path.
  std::string pattern = (base / "zok-replay-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return fs::path(pattern);
}

// The named folder, made if need be; nothing when it holds anything or is no
// folder (a replay never writes over what is there).
std::optional<fs::path> emptyFolder(const fs::path& named) {
  std::error_code error;
  fs::create_directories(named, error);
  // These checks decide, not the result of create_directories: each call sets the error anew, and
  // a folder that cannot be read counts as not empty.
  if (!fs::is_directory(named, error) || !fs::is_empty(named, error) || error) {
    return std::nullopt;
  }
  return named;
}

}  // namespace

std::span<const KnownFile> gameFiles() {
  return kGameFiles;
}

std::unique_ptr<ReplayDrive> ReplayDrive::make(const Recording& recording, const DriveC& machine,
                                               std::string& refusal, const fs::path& named) {
  const std::optional<fs::path> folder = named.empty() ? freshFolder() : emptyFolder(named);
  if (!folder) {
    refusal = named.empty() ? "no temporary folder for the replay's drive C:"
                            : pathForReport(named) + " is not a new or empty folder";
    return nullptr;
  }
  // The drive owns the folder before the first file goes in, so a refusal halfway removes a
  // temporary folder through the destructor. A named folder keeps what was written so far.
  std::unique_ptr<ReplayDrive> drive(new ReplayDrive(*folder, named.empty()));
  for (const RecordedFile& file : recording.files) {
    if (!drive->restore(file, machine, refusal)) return nullptr;
  }
  return drive;
}

ReplayDrive::~ReplayDrive() {
  std::error_code error;
  // The error is taken and dropped, since a destructor must not throw.
  if (temporary_) fs::remove_all(folder_, error);
}

bool ReplayDrive::restore(const RecordedFile& file, const DriveC& machine,
                          std::string& refusal) const {
  // The place comes from the game's own name (the recording's is one of
  // them, matched whole), below the folder; the folder is there even for a
  // file the session did not find.
  const std::optional<fs::path> place = drive().placeForWriting(file.dosPath);
  if (!place) {
    refusal = "no place for " + file.dosPath + " in the replay's drive C:";
    return false;
  }
  if (!file.present) return true;
  std::string bytes = file.bytes;
  if (!file.userFile) {
    const auto found = machine.findForReading(file.dosPath);
    const std::optional<std::string> here = found ? contentsOf(*found) : std::nullopt;
    const std::string recorded = identityText(file.size, file.sha256);
    if (!here) {
      refusal =
          "the data file " + file.dosPath + " is missing here (the session's: " + recorded + ")";
      return false;
    }
    const std::string identity = identityText(here->size(), sha256Hex(*here));
    if (identity != recorded) {
      refusal = "the data file " + file.dosPath + " here is not the session's (here: " + identity +
                "; the session's: " + recorded + ")";
      return false;
    }
    bytes = *here;
  }
  std::ofstream out(*place, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing flushes the buffer, so the test below also sees a write that fails only then, as on a
  // full disk.
  out.close();
  if (!out) {
    refusal = "cannot write " + file.dosPath + " into the replay's drive C:";
    return false;
  }
  return true;
}

}  // namespace zok
