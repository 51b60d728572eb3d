#include "platform/files.hpp"

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace zok {
namespace fs = std::filesystem;
namespace {

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The entry of that name in the folder, matched without regard to case.
std::optional<fs::path> entryIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  if (fs::exists(folder / name, error)) return folder / name;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (sameNameIgnoringCase(it->path().filename().string(), name)) return it->path();
  }
  return std::nullopt;
}

fs::path executableDirectory() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

bool isDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool isRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// What is at the path, for a report: nothing, a directory, a device, ...
std::string describeEntry(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  const std::string shown = pathForReport(path);
  if (status.type() == fs::file_type::not_found) return "there is no " + shown;
  if (error) return shown + ": " + error.message();
  switch (status.type()) {
    case fs::file_type::regular:
      return shown + " is a file";
    case fs::file_type::directory:
      return shown + " is a directory";
    case fs::file_type::block:
    case fs::file_type::character:
      return shown + " is a device";
    default:
      return shown + " is not a regular file";
  }
}

// The directory for the user's files: $XDG_DATA_HOME/zok, ~/.local/share/zok,
// or zok-data in the working folder; empty when none of them can be named.
// The note tells a report about the last two.
fs::path userDirectory(std::string& note) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && (*xdg != 0))
    return fs::path(xdg) / "zok";
  if (const char* home = std::getenv("HOME"); home && (*home != 0)) {
    return fs::path(home) / ".local" / "share" / "zok";
  }
  std::error_code error;
  const fs::path here = fs::current_path(error);
  if (error) {
    note =
        "XDG_DATA_HOME and HOME are not set and the working folder is gone: "
        "there is no folder for the game's files";
    return {};
  }
  note = "XDG_DATA_HOME and HOME are not set, so the game's files go to " +
         pathForReport(here / "zok-data");
  return here / "zok-data";
}

// Whether the path lies in the folder or below it (both as the file system
// resolves them).
bool isInside(const fs::path& path, const fs::path& folder) {
  std::error_code pathError, folderError;
  const fs::path resolved = fs::weakly_canonical(path, pathError);
  const fs::path relative = resolved.lexically_relative(fs::weakly_canonical(folder, folderError));
  return !pathError && !folderError && !relative.empty() && *relative.begin() != "..";
}

// The game's data directory: $ZOK_DATA_DIR; the build tree's for a program
// run from the build tree; share/zok beside the program's bin folder (an
// installation, wherever it was put); else the one of the install prefix.
fs::path dataDirectory() {
  if (const char* env = std::getenv("ZOK_DATA_DIR"); env && (*env != 0)) return env;
  const fs::path program = executableDirectory();
  if (!program.empty() && isInside(program, ZOK_BUILD_DIR)) {
    return ZOK_DATA_DIR;
  }
  if (fs::path beside = program.parent_path() / "share" / "zok"; isDirectory(beside)) return beside;
  return ZOK_INSTALL_DATA_DIR;
}

}  // namespace

std::string pathForReport(const fs::path& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return (error ? path : absolute).lexically_normal().string();
}

DriveC::DriveC(fs::path dataDir, fs::path userDir)
    : dataDir_(std::move(dataDir)), userDir_(std::move(userDir)) {}

DriveC DriveC::standard() {
  std::string note;
  fs::path userDir = userDirectory(note);
  DriveC drive(dataDirectory(), std::move(userDir));
  drive.writingNote_ = std::move(note);
  return drive;
}

DriveC DriveC::directory(fs::path root) {
  DriveC drive;
  drive.driveRoot_ = std::move(root);
  return drive;
}

bool DriveC::splitDosPath(std::string_view dosPath, std::vector<std::string>& parts) {
  std::string path(dosPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() >= 2 && path[1] == ':') {
    if (std::tolower(static_cast<unsigned char>(path[0])) != 'c') return false;
    path.erase(0, 2);
  }
  parts.clear();
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    std::string part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    // Departure: a name never leaves the drive and never carries anything but
    // a name; the old file system would have followed ".." anywhere.
    if (part == ".." || part.find(':') != std::string::npos ||
        part.find('\0') != std::string::npos) {
      return false;
    }
    parts.push_back(std::move(part));
  }
  return !parts.empty();
}

std::optional<fs::path> DriveC::locateBelow(const fs::path& root,
                                            const std::vector<std::string>& parts) {
  fs::path at = root;
  for (const std::string& part : parts) {
    auto next = entryIgnoringCase(at, part);
    if (!next) return std::nullopt;
    at = *next;
  }
  return at;
}

bool DriveC::readingRoots(std::vector<std::string>& parts, std::vector<fs::path>& roots) const {
  roots.clear();
  if (!driveRoot_.empty()) {
    roots.push_back(driveRoot_);
    return true;
  }
  // The default mapping holds only the game's own folder C:/ZOK (and below).
  if (parts.size() < 2 || !sameNameIgnoringCase(parts[0], "zok")) return false;
  parts.erase(parts.begin());
  for (const fs::path& root : {userDir_, dataDir_}) {
    if (!root.empty()) roots.push_back(root);
  }
  return true;
}

std::optional<fs::path> DriveC::findForReading(std::string_view dosPath) const {
  if (witness_) witness_->lookingFor(*this, dosPath);
  std::vector<std::string> parts;
  std::vector<fs::path> roots;
  if (!splitDosPath(dosPath, parts) || !readingRoots(parts, roots)) return std::nullopt;
  for (const fs::path& root : roots) {
    auto found = locateBelow(root, parts);
    if (found && isRegularFile(*found)) return found;
  }
  return std::nullopt;
}

bool DriveC::folderExists(std::string_view dosPath) const {
  std::vector<std::string> parts;
  std::vector<fs::path> roots;
  if (!splitDosPath(dosPath, parts) || !readingRoots(parts, roots)) return false;
  parts.pop_back();  // the folders are what is left of the name
  for (const fs::path& root : roots) {
    auto folder = locateBelow(root, parts);
    if (folder && isDirectory(*folder)) return true;
  }
  return false;
}

std::string DriveC::whereIs(std::string_view dosPath) const {
  std::vector<std::string> parts;
  std::vector<fs::path> roots;
  if (!splitDosPath(dosPath, parts) || !readingRoots(parts, roots)) {
    return "the name is not on this machine's drive C:";
  }
  std::string where;
  for (const fs::path& root : roots) {
    // As far as the name leads: to the first part that is missing, or to a
    // folder on the way that is not a folder.
    fs::path at = root;
    for (const std::string& part : parts) {
      if (!isDirectory(at)) break;
      auto next = entryIgnoringCase(at, part);
      at = next ? *next : at / part;
      if (!next) break;
    }
    where += (where.empty() ? "" : "; ") + describeEntry(at);
  }
  return where;
}

bool DriveC::holdsFolderOf(const fs::path& path) const {
  const fs::path parent = path.parent_path();
  const fs::path roots[] = {driveRoot_, userDir_, dataDir_};
  return std::any_of(std::begin(roots), std::end(roots), [&parent](const fs::path& root) {
    return !root.empty() && isInside(parent, root);
  });
}

std::optional<fs::path> DriveC::placeForWriting(std::string_view dosPath) const {
  if (witness_) witness_->lookingFor(*this, dosPath);
  std::vector<std::string> parts;
  if (!splitDosPath(dosPath, parts)) return std::nullopt;
  fs::path at = driveRoot_;
  if (driveRoot_.empty()) {
    if (parts.size() < 2 || !sameNameIgnoringCase(parts[0], "zok")) return std::nullopt;
    if (userDir_.empty()) return std::nullopt;
    parts.erase(parts.begin());
    at = userDir_;
  }
  std::error_code error;
  fs::create_directories(at, error);
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    auto next = entryIgnoringCase(at, parts[i]);
    at = next ? *next : at / parts[i];
    fs::create_directories(at, error);
  }
  auto file = entryIgnoringCase(at, parts.back());
  return file ? *file : at / parts.back();
}

}  // namespace zok
