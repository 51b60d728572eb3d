#pragma once
// A folder of a benchmark's own below the system's temporary folder, new for
// every run and removed with it, so that runs at once never share one.
#include <cstdlib>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zok::bench {

class FreshFolder {
 public:
  explicit FreshFolder(const std::string& prefix) {
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a folder " + name);
    path_ = name;
  }
  ~FreshFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  FreshFolder(const FreshFolder&) = delete;
  FreshFolder& operator=(const FreshFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace zok::bench
