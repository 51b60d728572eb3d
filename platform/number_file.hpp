#pragma once
// Sequential reading of the graphics data files: plain text holding signed
// decimal 16-bit integers, each separated from the next by a comma or a line
// break, blanks before a number skipped. Numbers left at the end are never read.
//
// The file is read a small buffer at a time as the numbers are taken, so a
// file with a long tail (or a huge sparse one) costs no more than the buffer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace zok {

class NumberFile {
 public:
  static constexpr std::size_t kBufferBytes = 16 * 1024;

  // Opens the file of that drive C: name for reading. A missing file, a
  // directory or a device in its place, or one that cannot be opened ends the
  // program with "File not found" ("Path not found" without its folder); the
  // report tells on standard error where the name led on this machine.
  static NumberFile open(const DriveC& drive, std::string_view dosPath);
  // Reads from text already in memory; name is what error reports call it.
  NumberFile(std::string text, std::string name);
  NumberFile(const NumberFile&) = delete;
  NumberFile& operator=(const NumberFile&) = delete;
  NumberFile(NumberFile&&) noexcept;
  NumberFile& operator=(NumberFile&&) noexcept;
  ~NumberFile();

  // The next number. Ends the program with "Input past end of file" when only
  // blanks and line breaks are left, with "Overflow" for a number outside
  // -32768 .. 32767, with "Bad number in data file" for anything else, and
  // with "Device I/O error" when the file cannot be read on. The report
  // tells on standard error which file of this machine it was.
  std::int16_t readNumber();
  // Fills the words in order, one number each.
  void readWords(std::span<std::int16_t> words);
  // Closes the file; nothing can be read afterwards.
  void close();

  const std::string& name() const { return name_; }

 private:
  NumberFile(int fd, std::string name, std::string hostPath);

  [[noreturn]] void fail(const char* message) const;
  // The character at the reading position, or -1 at the end of the file.
  int peek();
  void advance() { ++at_; }
  bool refill();
  void skipBlanksAndLineBreaks();
  void skipSeparator();

  int fd_ = -1;  // -1: the text is all in the buffer
  std::string buffer_;
  std::size_t at_ = 0;
  std::string name_;
  std::string hostPath_;
};

}  // namespace zok
