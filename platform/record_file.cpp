/*
 * Opens record files by their DOS path and reads or writes them by record number. The opening
 * helpers turn the path into a real one, check it and return a descriptor, which a RecordFile then
 * owns until it is closed, moved from or destroyed. Records are reached by computed offsets with
 * pread and pwrite, so no file position is shared between calls. Failures on the file itself end
 * in fatalError with the DOS path as the caller gave it.
 */
#include "platform/record_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include "platform/fatal.hpp"

namespace zok {
namespace {

// The platform's words for what the file system answered.
std::string reportFor(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return "Permission denied";
    case EISDIR:
      return "Path/File access error";
    case ENOENT:
    case ENOTDIR:
      return "Path not found";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "Disk full";
    case ENAMETOOLONG:
    case ELOOP:
      return "Bad file name";
    default:
      return "Device I/O error";
  }
}

[[noreturn]] void failOpen(int error, const std::string& name) {
  fatalError(reportFor(error), name);
}

// A new directory entry lasts only once its folder is on the disk as well.
void flushFolder(const std::filesystem::path& file) {
  // fsync needs a descriptor, so the folder itself is opened. A failure here is passed over: the
  // new file is already open and usable.
  const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

int openForReading(const DriveC& drive, std::string_view dosPath, const std::string& name) {
  const auto path = drive.findForReading(dosPath);
  if (!path) fatalError(drive.folderExists(dosPath) ? "File not found" : "Path not found", name);
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) failOpen(errno, name);
  return fd;
}

int openForWriting(const DriveC& drive, std::string_view dosPath, const std::string& name) {
  const auto path = drive.placeForWriting(dosPath);
  if (!path) fatalError("Bad file name", name);
  struct stat existing {};
  const bool exists = ::stat(path->c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) fatalError("Path/File access error", name);
  // Departure: a file nobody may write counts as read-only for whoever runs
  // the program, as the old read-only attribute did (the superuser included).
  if (exists && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    fatalError("Permission denied", name);
  }
  // Without O_TRUNC the existing records stay. O_RDWR lets the same descriptor serve readRecord
  // and writeRecord.
  const int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) failOpen(errno, name);
  if (!exists) flushFolder(*path);
  return fd;
}

}  // namespace

RecordFile RecordFile::open(const DriveC& drive, std::string_view dosPath, int recordLength,
                            Access access) {
  std::string name(dosPath);
  const int fd = access == Access::Read ? openForReading(drive, dosPath, name)
                                        : openForWriting(drive, dosPath, name);
  // From here the descriptor has an owner, so leaving through an exception in the checks below
  // still closes it.
  RecordFile file(fd, recordLength, std::move(name));
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) file.fail(errno);
  // A folder can be opened with O_RDONLY without an error, so the reading path finds it out only
  // here.
  if (S_ISDIR(opened.st_mode)) file.fail(EISDIR);
  return file;
}

// The source is left with -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      recordLength_(other.recordLength_),
      name_(std::move(other.name_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  // Without this test a self-assignment would close the very descriptor it is meant to keep.
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    recordLength_ = other.recordLength_;
    name_ = std::move(other.name_);
  }
  return *this;
}

RecordFile::~RecordFile() {
  close();
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void RecordFile::fail(int error) const {
  fatalError(reportFor(error), name_);
}

// The division drops a partial record: 100 bytes at a record length of 32 give 3. The cap of one
// below the largest int lets a caller add 1 for the next record without overflow.
int RecordFile::wholeRecords() const {
  struct stat now {};
  if (::fstat(fd_, &now) != 0) fail(errno);
  if (!S_ISREG(now.st_mode)) return 0;
  const off_t records = now.st_size / recordLength_;
  return static_cast<int>(std::min<off_t>(records, std::numeric_limits<int>::max() - 1));
}

std::string RecordFile::readRecord(int k) const {
  std::string record(static_cast<std::size_t>(recordLength_), ' ');
  // Records count from 1: record 3 of length 20 starts at byte 40. The cast comes before the
  // product, so large files do not overflow an int.
  const off_t offset = static_cast<off_t>(k - 1) * recordLength_;
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t got =
        ::pread(fd_, record.data() + done, record.size() - done, offset + static_cast<off_t>(done));
    // A signal may interrupt the call before it reads anything, and a read may also return fewer
    // bytes than asked; the loop goes on from done in both cases.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail(errno);
    if (got == 0) fatalError("Input past end of file", name_);
    done += static_cast<std::size_t>(got);
  }
  return record;
}

// Writes as many bytes as the record has, so it must be exactly recordLength_ long or it leaves a
// gap or runs into the next record.
void RecordFile::writeRecord(int k, std::string_view record) {
  const off_t offset = static_cast<off_t>(k - 1) * recordLength_;
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t put = ::pwrite(fd_, record.data() + done, record.size() - done,
                                 offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a full disk; carrying on would loop for ever.
    if (put <= 0) fail(put < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(put);
  }
  // EINVAL means that the descriptor does not support flushing, which is no failed write.
  if (::fsync(fd_) != 0 && errno != EINVAL) fail(errno);
}

}  // namespace zok
