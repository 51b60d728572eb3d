#pragma once
// A headless platform for tests: a virtual host (time moves only in polls and
// waits), the platform services on it, and a temporary drive C: folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/host/virtual/virtual_host.hpp"
#include "platform/platform.hpp"

namespace zok::test {

// A fresh, empty directory below the system's temporary folder, removed again
// when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The files in the folder and below it, each by its path, with its bytes.
std::map<std::string, std::string> filesIn(const std::filesystem::path& folder);

// While it lasts, no file of this process grows past `bytes`: a write beyond
// fails as on a full disk (EFBIG, the signal it would raise ignored).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  std::uint64_t oldLimit_ = 0;
  void (*oldHandler_)(int) = nullptr;
};

struct TestRig {
  explicit TestRig(VirtualHostOptions options = testHostOptions())
      : host(std::move(options)), platform(host, DriveC::directory(driveC.path())) {}

  // The virtual host with a short safety limit, so a test waiting for input
  // that never comes ends instead of running for hours of virtual time.
  static VirtualHostOptions testHostOptions() {
    VirtualHostOptions options;
    options.maxSeconds = 3600;
    return options;
  }

  TempDir driveC;
  VirtualHost host;
  Platform platform;
};

// How many pixels of the rectangle (both corners included) have that colour.
int countColour(const Framebuffer& picture, int x1, int y1, int x2, int y2, int colour);
// How many pixels differ between two pictures.
int countDifferences(const Framebuffer& a, const Framebuffer& b);

}  // namespace zok::test
