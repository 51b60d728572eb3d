#include "platform/number_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/fatal.hpp"

namespace zok {
namespace {

bool isBlank(int c) {
  return c == ' ' || c == '\t';
}
bool isLineBreak(int c) {
  return c == '\n' || c == '\r';
}
bool isDigit(int c) {
  return c >= '0' && c <= '9';
}

}  // namespace

NumberFile NumberFile::open(const DriveC& drive, std::string_view dosPath) {
  std::string name(dosPath);
  const auto path = drive.findForReading(dosPath);
  if (!path) {
    fatalError(drive.folderExists(dosPath) ? "File not found" : "Path not found", name,
               drive.whereIs(dosPath));
  }
  std::string hostPath = pathForReport(*path);
  // Opened without waiting, so that a pipe put there meanwhile cannot hold
  // the program; only a regular file is read.
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) fatalError("File not found", name, hostPath + ": " + std::strerror(errno));
  NumberFile file(fd, std::move(name), hostPath);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    fatalError("File not found", file.name(), hostPath + " is not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return file;
}

NumberFile::NumberFile(std::string text, std::string name)
    : buffer_(std::move(text)), name_(std::move(name)) {}

NumberFile::NumberFile(int fd, std::string name, std::string hostPath)
    : fd_(fd), name_(std::move(name)), hostPath_(std::move(hostPath)) {
  buffer_.reserve(kBufferBytes);
}

NumberFile::NumberFile(NumberFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      at_(std::exchange(other.at_, 0)),
      name_(std::move(other.name_)),
      hostPath_(std::move(other.hostPath_)) {}

NumberFile& NumberFile::operator=(NumberFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    at_ = std::exchange(other.at_, 0);
    name_ = std::move(other.name_);
    hostPath_ = std::move(other.hostPath_);
  }
  return *this;
}

NumberFile::~NumberFile() {
  close();
}

// A report about what the file holds names the file of this machine as well:
// a damaged copy in the user's folder may hide the good one.
void NumberFile::fail(const char* message) const {
  fatalError(message, name_, hostPath_);
}

// The next piece of the file into the buffer; false at its end.
bool NumberFile::refill() {
  if (fd_ < 0) return false;
  buffer_.resize(kBufferBytes);
  ssize_t got = 0;
  do {
    got = ::read(fd_, buffer_.data(), kBufferBytes);
  } while (got < 0 && errno == EINTR);
  if (got < 0) fatalError("Device I/O error", name_, hostPath_ + ": " + std::strerror(errno));
  buffer_.resize(static_cast<std::size_t>(got));
  at_ = 0;
  return got > 0;
}

int NumberFile::peek() {
  if (at_ >= buffer_.size() && !refill()) return -1;
  return static_cast<unsigned char>(buffer_[at_]);
}

void NumberFile::skipBlanksAndLineBreaks() {
  while (isBlank(peek()) || isLineBreak(peek())) advance();
}

// After a number: blanks, then one comma, a line break or the end of the text.
// A blank alone also ends a number, as the DOS reader had it ("1 2" is 1, 2).
void NumberFile::skipSeparator() {
  bool blanks = false;
  while (isBlank(peek())) advance(), blanks = true;
  const int c = peek();
  if (c < 0 || isLineBreak(c)) return;
  if (c == ',') {
    advance();
    return;
  }
  if (!blanks) fail("Bad number in data file");
}

std::int16_t NumberFile::readNumber() {
  skipBlanksAndLineBreaks();
  if (peek() < 0) fail("Input past end of file");
  bool negative = false;
  if (peek() == '-' || peek() == '+') {
    negative = peek() == '-';
    advance();
  }
  if (!isDigit(peek())) fail("Bad number in data file");
  // The magnitude is capped once it is out of range, so any number of digits is safe.
  long magnitude = 0;
  for (int c = peek(); isDigit(c); advance(), c = peek()) {
    if (magnitude <= 32768) magnitude = magnitude * 10 + (c - '0');
  }
  const long value = negative ? -magnitude : magnitude;
  if (value < -32768 || value > 32767) fail("Overflow");
  skipSeparator();
  return static_cast<std::int16_t>(value);
}

void NumberFile::readWords(std::span<std::int16_t> words) {
  for (auto& word : words) word = readNumber();
}

void NumberFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  buffer_.shrink_to_fit();
  at_ = 0;
}

}  // namespace zok
