/*
 * Gives tests a folder of their own, a cap on file size and simple counts over files and pictures.
 */
#include "tests/support/test_host.hpp"

#include <sys/resource.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <fstream>
#include <iterator>

namespace zok::test {

TempDir::TempDir() {
  // The process id keeps test programs running side by side apart, the counter keeps objects
  // within one process apart.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("zok-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Clears what an earlier process with the same id may have left behind.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code a failed removal is ignored instead of throwing out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

std::map<std::string, std::string> filesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  oldLimit_ = limit.rlim_cur;
  // Just the soft limit goes down. The hard limit stays as read, so the destructor can raise the
  // soft one again without special rights.
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = oldLimit_;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldHandler_);
}

int countColour(const Framebuffer& picture, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += static_cast<int>(picture.at(x, y) == colour);
  }
  return count;
}

int countDifferences(const Framebuffer& a, const Framebuffer& b) {
  int count = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    count += static_cast<int>(a.pixels[i] != b.pixels[i]);
  return count;
}

}  // namespace zok::test
