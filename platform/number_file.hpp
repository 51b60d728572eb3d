#pragma once
// Sequential reading of the graphics data files: plain text holding signed
// decimal 16-bit integers, each separated from the next by a comma or a line
// break, blanks before a number skipped. Numbers left at the end are never read.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace zok {

class NumberFile {
 public:
  // Opens the file of that drive C: name for reading; a missing file ends the
  // program with "File not found".
  static NumberFile open(const DriveC& drive, std::string_view dosPath);
  // Reads from text already in memory; name is what error reports call it.
  NumberFile(std::string text, std::string name);

  // The next number. Ends the program with "Input past end of file" when only
  // blanks and line breaks are left, with "Overflow" for a number outside
  // -32768 .. 32767, and with "Bad number in data file" for anything else.
  std::int16_t readNumber();
  // Fills the words in order, one number each.
  void readWords(std::span<std::int16_t> words);
  // Drops the text; nothing can be read afterwards.
  void close();

  const std::string& name() const { return name_; }

 private:
  void skipBlanksAndLineBreaks();
  void skipSeparator();

  std::string text_;
  std::string name_;
  std::size_t at_ = 0;
};

}  // namespace zok
