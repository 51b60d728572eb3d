#pragma once
// Files of fixed-length records on drive C:, the way the game keeps its
// high-score file: records read by number, new ones only ever written behind
// the last whole record, nothing truncated. A record is written with one
// write and flushed to the disk before the call returns, so that a crash or a
// power loss leaves at worst one partial record at the end of the file.
// This is the only way the game writes files; a writer tells the host
// afterwards (Host::filesChanged), so that a host with storage of its own
// (the web page's) keeps the file.
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace zok {

class RecordFile {
 public:
  enum class Access {
    Read,       // an existing file, never written
    ReadWrite,  // created empty when missing; records may be written
  };

  // Opens the drive C: file. A failure ends the program with the platform's
  // report naming the file (FatalError): "File not found" (Read), "Path not
  // found", "Permission denied" (a read-only file or folder; a file without
  // any write permission counts as read-only, as the read-only attribute
  // did, whoever runs the program), "Path/File access error" (a folder in its
  // place), "Bad file name", "Device I/O error".
  static RecordFile open(const DriveC& drive, std::string_view dosPath, int recordLength,
                         Access access);

  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // How many records can be read whole; a partial record at the end is none.
  int wholeRecords() const;
  // Record k, 1 .. wholeRecords(), recordLength bytes.
  std::string readRecord(int k) const;
  // Writes record k of recordLength bytes (1 .. wholeRecords() + 1, the
  // last over a partial record at the end) and flushes it to the disk.
  // "Disk full" when there is no room, "Device I/O error" when the disk fails.
  void writeRecord(int k, std::string_view record);
  void close();

  const std::string& name() const { return name_; }

 private:
  RecordFile(int fd, int recordLength, std::string name)
      : fd_(fd), recordLength_(recordLength), name_(std::move(name)) {}
  [[noreturn]] void fail(int error) const;

  int fd_ = -1;
  int recordLength_ = 0;
  std::string name_;
};

}  // namespace zok
