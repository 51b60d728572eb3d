#include "platform/record_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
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

std::string withNote(const std::string& detail, const std::string& note) {
  return note.empty() ? detail : detail + "; " + note;
}

[[noreturn]] void refuseLink(const std::string& name, const std::string& hostPath) {
  fatalError("Path/File access error", name,
             hostPath + " is a symbolic link, which the game does not follow");
}

// What the file system answered, and where.
[[noreturn]] void failOpen(int error, const std::string& name, const std::string& hostPath,
                           const std::string& note = {}) {
  if (error == ELOOP) refuseLink(name, hostPath);  // a link put there meanwhile
  fatalError(reportFor(error), name, withNote(hostPath + ": " + std::strerror(error), note));
}

// Departure: a name of the drive never leads elsewhere. A symbolic link in
// the file's place is refused, and so is a folder on the way that resolves
// to a place outside the drive's folders; the old file system had no links.
void refuseLeavingTheDrive(const DriveC& drive, const std::filesystem::path& path,
                           const std::string& name) {
  const std::string hostPath = pathForReport(path);
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) refuseLink(name, hostPath);
  if (!drive.holdsFolderOf(path)) {
    fatalError("Path/File access error", name,
               hostPath + " lies outside drive C:'s folders (a folder on the way is a link)");
  }
}

// Departure: the file is held alone from its opening for writing to its
// closing, so that two copies of the game finishing together both append
// (the old program ran alone). Waits until no other copy holds it. Where
// the file system keeps no locks the file is written without one.
void holdAlone(int fd, const std::string& name, const std::string& hostPath) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return;
    failOpen(errno, name, hostPath);
  }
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

struct OpenedFile {
  int fd;
  std::string hostPath;
};

OpenedFile openForReading(const DriveC& drive, std::string_view dosPath, const std::string& name) {
  const auto path = drive.findForReading(dosPath);
  if (!path) {
    fatalError(drive.folderExists(dosPath) ? "File not found" : "Path not found", name,
               drive.whereIs(dosPath));
  }
  refuseLeavingTheDrive(drive, *path, name);
  std::string hostPath = pathForReport(*path);
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) failOpen(errno, name, hostPath);
  return {fd, std::move(hostPath)};
}

OpenedFile openForWriting(const DriveC& drive, std::string_view dosPath, const std::string& name) {
  const auto path = drive.placeForWriting(dosPath);
  if (!path) {
    const std::string& note = drive.writingNote();
    fatalError("Bad file name", name,
               note.empty() ? "the name is not on this machine's drive C:" : note);
  }
  refuseLeavingTheDrive(drive, *path, name);
  std::string hostPath = pathForReport(*path);
  struct stat existing {};
  const bool exists = ::lstat(path->c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) {
    fatalError("Path/File access error", name, hostPath + " is a directory");
  }
  // Departure: a file nobody may write counts as read-only for whoever runs
  // the program, as the old read-only attribute did (the superuser included).
  if (exists && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    fatalError("Permission denied", name, hostPath + " is read-only");
  }
  const int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) failOpen(errno, name, hostPath, drive.writingNote());
  if (!exists) flushFolder(*path);
  holdAlone(fd, name, hostPath);
  return {fd, std::move(hostPath)};
}

}  // namespace

RecordFile RecordFile::open(const DriveC& drive, std::string_view dosPath, int recordLength,
                            Access access) {
  std::string name(dosPath);
  OpenedFile opened = access == Access::Read ? openForReading(drive, dosPath, name)
                                             : openForWriting(drive, dosPath, name);
  RecordFile file(opened.fd, recordLength, std::move(name), std::move(opened.hostPath));
  struct stat status {};
  if (::fstat(file.fd_, &status) != 0) file.fail(errno);
  if (S_ISDIR(status.st_mode)) file.fail(EISDIR);
  return file;
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      recordLength_(other.recordLength_),
      name_(std::move(other.name_)),
      hostPath_(std::move(other.hostPath_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    recordLength_ = other.recordLength_;
    name_ = std::move(other.name_);
    hostPath_ = std::move(other.hostPath_);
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
  fatalError(reportFor(error), name_, hostPath_ + ": " + std::strerror(error));
}

int RecordFile::wholeRecords() const {
  struct stat now {};
  if (::fstat(fd_, &now) != 0) fail(errno);
  if (!S_ISREG(now.st_mode)) return 0;
  const off_t records = now.st_size / recordLength_;
  return static_cast<int>(std::min<off_t>(records, kMostRecords));
}

// Departure: a file that holds as many records as record numbers reach is
// refused, where counting on would write over a record.
int RecordFile::firstFreeRecord() const {
  const int whole = wholeRecords();
  if (whole >= kMostRecords) {
    fatalError("Bad record number", name_,
               hostPath_ + " holds as many records as record numbers reach (" +
                   std::to_string(kMostRecords) + ")");
  }
  return whole + 1;
}

std::string RecordFile::readRecord(int k) const {
  std::string record(static_cast<std::size_t>(recordLength_), ' ');
  const off_t offset = static_cast<off_t>(k - 1) * recordLength_;
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t got =
        ::pread(fd_, record.data() + done, record.size() - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail(errno);
    if (got == 0) fatalError("Input past end of file", name_, hostPath_);
    done += static_cast<std::size_t>(got);
  }
  return record;
}

void RecordFile::writeRecord(int k, std::string_view record) {
  if (k < 1 || k > firstFreeRecord()) {
    fatalError("Bad record number", name_, hostPath_ + ": no record " + std::to_string(k));
  }
  const off_t offset = static_cast<off_t>(k - 1) * recordLength_;
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t put = ::pwrite(fd_, record.data() + done, record.size() - done,
                                 offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) fail(put < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(put);
  }
  if (::fsync(fd_) != 0 && errno != EINVAL) fail(errno);
}

}  // namespace zok
