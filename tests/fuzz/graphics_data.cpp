// The graphics data reader: the input is a data file, read from a drive C:
// as the loader reads it (a buffer at a time), one slot of words after the
// other until the reader ends the program; each slot is then put on the
// screen as an image block, which refuses any size that does not fit.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/fatal.hpp"
#include "platform/files.hpp"
#include "platform/image_block.hpp"
#include "platform/number_file.hpp"

namespace {

constexpr std::size_t kSlotWords = 520;
constexpr int kSlots = 66;

// A drive C: of the run's own, below the temporary folder (scripts/fuzz.sh
// gives the targets one in the build tree).
const std::filesystem::path& driveRoot() {
  static const std::filesystem::path root = [] {
    const auto dir =
        std::filesystem::temp_directory_path() / ("zok-fuzz-graphics-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "zok");
    return dir;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = driveRoot() / "zok" / "zokdat.dat";
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  static zok::Framebuffer picture;
  zok::Screen screen(picture);
  std::vector<std::int16_t> slot(kSlotWords);
  try {
    zok::NumberFile numbers =
        zok::NumberFile::open(zok::DriveC::directory(driveRoot()), "c:/zok/zokdat.dat");
    for (int k = 0; k < kSlots; ++k) {
      numbers.readWords(slot);
      zok::putBlock(screen, 0, 0, slot, k % 2 ? zok::PutAction::Xor : zok::PutAction::Pset);
    }
  } catch (const zok::FatalError&) {
  }
  return 0;
}
