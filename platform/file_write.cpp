#include "platform/file_write.hpp"

#include <fstream>
#include <string>

#include "platform/fatal.hpp"

namespace zok {

void appendToFile(const DriveC& drive, Host& host, std::string_view dosPath,
                  std::string_view bytes) {
  const std::string name(dosPath);
  const auto path = drive.placeForWriting(dosPath);
  if (!path) fatalError("Path not found", name);
  std::ofstream out(*path, std::ios::binary | std::ios::app);
  if (!out) fatalError("Permission denied", name);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  const bool written = !out.fail();
  // Whatever reached the file is there now; the host keeps it either way.
  host.filesChanged();
  if (!written) fatalError("Disk full", name);
}

}  // namespace zok
