#pragma once
// Files of fixed-length records on drive C:, the way the game keeps its
// high-score file: records read by number, new ones only ever written behind
// the last whole record, nothing truncated. A record is written with one
// write and flushed to the disk before the call returns, so that a crash or a
// power loss leaves at worst one partial record at the end of the file.
// A file opened for writing is locked against every other copy of the game
// until it is closed, so that the count of its records stays true up to the
// write: copies that finish at the same moment append one after the other.
// This is the only way the game writes files; a writer tells the host
// afterwards (Host::filesChanged), so that a host with storage of its own
// (the web page's) keeps the file.
#include <limits>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace zok {

class RecordFile {
 public:
  enum class Access {
    Read,       // an existing file, never written
    ReadWrite,  // created empty when missing; records may be written; held
                // alone until closed (another copy's open waits)
  };
  // Record numbers are whole numbers of the old kind, so a file holds at
  // most this many.
  static constexpr int kMostRecords = std::numeric_limits<int>::max();

  // Opens the drive C: file. A failure ends the program with the platform's
  // report naming the file (FatalError): "File not found" (Read), "Path not
  // found", "Permission denied" (a read-only file or folder; a file without
  // any write permission counts as read-only, as the read-only attribute
  // did, whoever runs the program), "Path/File access error" (a folder in its
  // place, or a symbolic link: a name of the drive never leads elsewhere,
  // nor through a linked folder out of the drive's folders), "Bad file
  // name", "Device I/O error". The report tells on standard error which
  // file of this machine it is about.
  static RecordFile open(const DriveC& drive, std::string_view dosPath, int recordLength,
                         Access access);

  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // How many records can be read whole; a partial record at the end is none.
  // At most kMostRecords.
  int wholeRecords() const;
  // The number of the record behind the last whole one: wholeRecords() + 1.
  // "Bad record number" when the file holds kMostRecords already.
  int firstFreeRecord() const;
  // Record k, 1 .. wholeRecords(), recordLength bytes.
  std::string readRecord(int k) const;
  // Writes record k of recordLength bytes (1 .. wholeRecords() + 1, the
  // last over a partial record at the end) and flushes it to the disk.
  // "Disk full" when there is no room, "Device I/O error" when the disk fails.
  void writeRecord(int k, std::string_view record);
  void close();

  const std::string& name() const { return name_; }

 private:
  RecordFile(int fd, int recordLength, std::string name, std::string hostPath)
      : fd_(fd),
        recordLength_(recordLength),
        name_(std::move(name)),
        hostPath_(std::move(hostPath)) {}
  [[noreturn]] void fail(int error) const;

  int fd_ = -1;
  int recordLength_ = 0;
  std::string name_;
  std::string hostPath_;  // for reports
};

}  // namespace zok
