// zok_art: draws the game's pictures and writes the graphics data files, the
// sources of the built-in logo and badge, and contact sheets.
//
//   zok_art [--data-dir DIR] [--builtin-dir DIR] [--sheet FILE] [--zoom-sheet FILE]
//           [--table-sheet FILE] [--icon-dir DIR]
#include <cstdio>
#include <string>

#include "platform/host/png_writer.hpp"
#include "tools/art/art_output.hpp"
#include "tools/art/art_pictures.hpp"

int main(int argc, char** argv) {
  std::string dataDir, builtinDir, sheet, zoomSheet, tableSheet, iconDir;
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string option = argv[k], value = argv[k + 1];
    if (option == "--data-dir") {
      dataDir = value;
    } else if (option == "--builtin-dir") {
      builtinDir = value;
    } else if (option == "--sheet") {
      sheet = value;
    } else if (option == "--zoom-sheet") {
      zoomSheet = value;
    } else if (option == "--table-sheet") {
      tableSheet = value;
    } else if (option == "--icon-dir") {
      iconDir = value;
    } else {
      std::fprintf(stderr, "zok_art: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (argc % 2 == 0) {
    std::fprintf(stderr,
                 "usage: zok_art [--data-dir DIR] [--builtin-dir DIR] [--sheet FILE] "
                 "[--zoom-sheet FILE] [--table-sheet FILE] [--icon-dir DIR]\n");
    return 2;
  }
  const zok::art::PictureSet set = zok::art::drawPictureSet();
  bool ok = true;
  if (!dataDir.empty()) ok = zok::art::writeDataFiles(set, dataDir) && ok;
  if (!builtinDir.empty()) ok = zok::art::writeBuiltinSources(set, builtinDir) && ok;
  if (!sheet.empty()) ok = zok::writePng(zok::art::contactSheet(set), sheet) && ok;
  if (!zoomSheet.empty()) ok = zok::writePng(zok::art::zoomedSheet(set), zoomSheet) && ok;
  if (!tableSheet.empty()) ok = zok::writePng(zok::art::tablePreview(set), tableSheet) && ok;
  if (!iconDir.empty()) ok = zok::art::writeIcons(set, iconDir) && ok;
  return ok ? 0 : 1;
}
