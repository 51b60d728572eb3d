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

}  // namespace

DriveC::DriveC(fs::path dataDir, fs::path userDir)
    : dataDir_(std::move(dataDir)), userDir_(std::move(userDir)) {}

DriveC DriveC::standard() {
  fs::path data;
  if (const char* env = std::getenv("ZOK_DATA_DIR"); env && *env) {
    data = env;
  } else if (fs::path installed = executableDirectory() / ".." / "share" / "zok";
             fs::exists(installed)) {
    data = installed;
  } else {
    data = ZOK_DATA_DIR;
  }
  fs::path user;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    user = fs::path(xdg) / "zok";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    user = fs::path(home) / ".local" / "share" / "zok";
  } else {
    user = fs::current_path() / "zok-data";
  }
  return DriveC(data, user);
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
                                            const std::vector<std::string>& parts) const {
  fs::path at = root;
  for (const std::string& part : parts) {
    auto next = entryIgnoringCase(at, part);
    if (!next) return std::nullopt;
    at = *next;
  }
  return at;
}

std::optional<fs::path> DriveC::findForReading(std::string_view dosPath) const {
  std::vector<std::string> parts;
  if (!splitDosPath(dosPath, parts)) return std::nullopt;
  if (!driveRoot_.empty()) {
    auto found = locateBelow(driveRoot_, parts);
    std::error_code error;
    if (found && fs::is_regular_file(*found, error)) return found;
    return std::nullopt;
  }
  // The default mapping holds only the game's own folder C:/ZOK.
  if (parts.size() < 2 || !sameNameIgnoringCase(parts[0], "zok")) return std::nullopt;
  const std::vector<std::string> below(parts.begin() + 1, parts.end());
  for (const fs::path& root : {userDir_, dataDir_}) {
    auto found = locateBelow(root, below);
    std::error_code error;
    if (found && fs::is_regular_file(*found, error)) return found;
  }
  return std::nullopt;
}

bool DriveC::folderExists(std::string_view dosPath) const {
  std::vector<std::string> parts;
  if (!splitDosPath(dosPath, parts)) return false;
  parts.pop_back();
  std::error_code error;
  if (!driveRoot_.empty()) {
    auto folder = locateBelow(driveRoot_, parts);
    return folder && fs::is_directory(*folder, error);
  }
  // The default mapping holds only the game's own folder C:/ZOK (and below).
  if (parts.empty() || !sameNameIgnoringCase(parts[0], "zok")) return false;
  const std::vector<std::string> below(parts.begin() + 1, parts.end());
  for (const fs::path& root : {userDir_, dataDir_}) {
    auto folder = locateBelow(root, below);
    if (folder && fs::is_directory(*folder, error)) return true;
  }
  return false;
}

std::optional<fs::path> DriveC::placeForWriting(std::string_view dosPath) const {
  std::vector<std::string> parts;
  if (!splitDosPath(dosPath, parts)) return std::nullopt;
  fs::path at = driveRoot_;
  if (driveRoot_.empty()) {
    if (parts.size() < 2 || !sameNameIgnoringCase(parts[0], "zok")) return std::nullopt;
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
