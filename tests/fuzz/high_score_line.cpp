// The high-score table's line: the input is a record as the file holds it
// (cut or filled with blanks to its 51 bytes, any bytes at all), then the
// bytes of its record number. Up to record 9999 the line has 78 characters
// (the tab to column 24 being one); it is printed on the screen.
#include <cstdint>
#include <cstdio>
#include <string>

#include "frontend/high_scores.hpp"
#include "platform/screen.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t length = zok::kHighScoreRecordLength;
  std::string record(reinterpret_cast<const char*>(data), std::min(size, length));
  record.resize(length, ' ');
  int k = 1;
  for (std::size_t i = length; i < size && i < length + 3; ++i) k = k * 251 + data[i];
  k %= 100000;
  static zok::Framebuffer picture;
  zok::Screen screen(picture);
  const zok::HighScoreLine line = zok::highScoreLine(k, record);
  const std::size_t columns = line.beforeTab.size() + 1 + line.fromColumn24.size();
  if (k < 10000 && columns != 78) {
    std::fprintf(stderr, "record %d: a table line of %zu characters\n", k, columns);
    __builtin_trap();
  }
  screen.locate(zok::isListedRecord(record) ? 1 : 30, 1);
  screen.printText(line.beforeTab);
  screen.tabTo(24);
  screen.printText(line.fromColumn24, true);
  return 0;
}
