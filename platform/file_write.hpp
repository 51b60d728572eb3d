#pragma once
// Writing to drive C:. Every file the game writes goes through here, so that
// the host learns of it and a host with storage of its own (the web page's)
// keeps the file.
#include <string_view>

#include "platform/files.hpp"
#include "platform/host/host.hpp"

namespace zok {

// Appends the bytes to the file of that drive C: name, creating the file (and
// its folder) when it is not there, then tells the host that files changed.
// Ends the program with the file system's report when it cannot: "Path not
// found" for a name that is not on drive C: and "Permission denied" for a
// file that cannot be opened for writing (nothing is written then), "Disk
// full" when the bytes did not all get written.
void appendToFile(const DriveC& drive, Host& host, std::string_view dosPath,
                  std::string_view bytes);

}  // namespace zok
