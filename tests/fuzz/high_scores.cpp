// The high-score file: the input's first byte says how many keys are pressed
// at the table (each of the next bytes one: cursor up, cursor down or another
// key), the rest is the file. The match's record is appended through the
// game's own step and the table shown until Escape; afterwards the file must
// hold every whole record it held, unchanged, and the new one behind them.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "frontend/high_scores.hpp"
#include "platform/fatal.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "platform/keyboard.hpp"
#include "platform/platform.hpp"

namespace {

namespace fs = std::filesystem;

// A drive C: of the run's own, below the temporary folder (scripts/fuzz.sh
// gives the targets one in the build tree).
const fs::path& driveRoot() {
  static const fs::path root = [] {
    const auto dir = fs::temp_directory_path() / ("zok-fuzz-scores-" + std::to_string(getpid()));
    fs::create_directories(dir / "zok");
    return dir;
  }();
  return root;
}

std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string keyFor(std::uint8_t byte) {
  if (byte % 3 == 0) return std::string{'\0', static_cast<char>(zok::scan::kUp)};
  if (byte % 3 == 1) return std::string{'\0', static_cast<char>(zok::scan::kDown)};
  return std::string(1, static_cast<char>(byte));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t keys = std::min<std::size_t>(data[0] % 32, size - 1);
  const std::string file(reinterpret_cast<const char*>(data) + 1 + keys, size - 1 - keys);
  const fs::path path = driveRoot() / "zok" / "scorev2.dat";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << file;

  zok::VirtualHostOptions options;
  options.maxSeconds = 3600;
  zok::VirtualHost host(options);
  for (std::size_t k = 0; k < keys; ++k) {
    const std::string key = keyFor(data[1 + k]);
    if (key != "\x1b") host.schedule(1.0 + k, [key](zok::VirtualHost& h) { h.pressKey(key); });
  }
  host.schedule(2.0 + keys, [](zok::VirtualHost& h) { h.pressKey("\x1b"); });
  zok::Platform platform(host, zok::DriveC::directory(driveRoot()));
  platform.mouse.mouseInit();
  zok::Game g(platform);
  g.s.playerName = "FUZZ";
  g.s.levelName = "Profi";
  g.s.humanPoints = 300;
  g.s.startTime = "12:00";
  try {
    zok::recordResult(g);
  } catch (const zok::FatalError&) {
    return 0;
  } catch (const zok::ProgramExit&) {
    return 0;
  }
  const std::size_t whole = file.size() / zok::kHighScoreRecordLength * zok::kHighScoreRecordLength;
  const std::string after = readWhole(path);
  if (after.size() != whole + zok::kHighScoreRecordLength ||
      after.compare(0, whole, file, 0, whole)) {
    std::fprintf(stderr, "the high-score file lost or changed earlier records\n");
    __builtin_trap();
  }
  return 0;
}
