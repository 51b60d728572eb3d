/*
 * Makes scratch directories that do not collide between tests and counts pixels by colour index
 * for their assertions.
 */
#include "tests/support/test_host.hpp"

#include <unistd.h>
#include <atomic>

namespace zok::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id separates tests running in parallel, the counter separates several directories
  // within one process.
  path_ = std::filesystem::temp_directory_path() /
          ("zok-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code error;
  // With an error_code a failed removal is ignored instead of throwing out of the destructor.
  std::filesystem::remove_all(path_, error);
}

int countColour(const Framebuffer& picture, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += picture.at(x, y) == colour;
  }
  return count;
}

int countDifferences(const Framebuffer& a, const Framebuffer& b) {
  int count = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
  return count;
}

}  // namespace zok::test
