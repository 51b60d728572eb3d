#pragma once
// The SHA-256 digest of a run of bytes, as the sha256sum tool prints it: 64
// lower-case hexadecimal digits. A recording names the data files a session
// read by it.
#include <string>
#include <string_view>

namespace zok {

std::string sha256Hex(std::string_view bytes);

}  // namespace zok
