#include "platform/number_file.hpp"

#include <fstream>
#include <iterator>

#include "platform/fatal.hpp"

namespace zok {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isLineBreak(char c) {
  return c == '\n' || c == '\r';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

NumberFile NumberFile::open(const DriveC& drive, std::string_view dosPath) {
  const std::string name(dosPath);
  const auto path = drive.findForReading(dosPath);
  if (!path) fatalError(drive.folderExists(dosPath) ? "File not found" : "Path not found", name);
  std::ifstream in(*path, std::ios::binary);
  if (!in) fatalError("File not found", name);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) fatalError("Device I/O error", name);
  return NumberFile(std::move(text), name);
}

NumberFile::NumberFile(std::string text, std::string name)
    : text_(std::move(text)), name_(std::move(name)) {}

void NumberFile::skipBlanksAndLineBreaks() {
  while (at_ < text_.size() && (isBlank(text_[at_]) || isLineBreak(text_[at_]))) ++at_;
}

// After a number: blanks, then one comma, a line break or the end of the text.
// A blank alone also ends a number, as the DOS reader had it ("1 2" is 1, 2).
void NumberFile::skipSeparator() {
  const std::size_t numberEnd = at_;
  while (at_ < text_.size() && isBlank(text_[at_])) ++at_;
  if (at_ == text_.size() || isLineBreak(text_[at_])) return;
  if (text_[at_] == ',') {
    ++at_;
    return;
  }
  if (at_ == numberEnd) fatalError("Bad number in data file", name_);
}

std::int16_t NumberFile::readNumber() {
  skipBlanksAndLineBreaks();
  if (at_ >= text_.size()) fatalError("Input past end of file", name_);
  bool negative = false;
  if (text_[at_] == '-' || text_[at_] == '+') negative = text_[at_++] == '-';
  if (at_ >= text_.size() || !isDigit(text_[at_])) fatalError("Bad number in data file", name_);
  // The magnitude is capped once it is out of range, so any number of digits is safe.
  long magnitude = 0;
  for (; at_ < text_.size() && isDigit(text_[at_]); ++at_) {
    if (magnitude <= 32768) magnitude = magnitude * 10 + (text_[at_] - '0');
  }
  const long value = negative ? -magnitude : magnitude;
  if (value < -32768 || value > 32767) fatalError("Overflow", name_);
  skipSeparator();
  return static_cast<std::int16_t>(value);
}

void NumberFile::readWords(std::span<std::int16_t> words) {
  for (auto& word : words) word = readNumber();
}

void NumberFile::close() {
  text_.clear();
  text_.shrink_to_fit();
  at_ = 0;
}

}  // namespace zok
