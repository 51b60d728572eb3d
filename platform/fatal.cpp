/*
 * Errors that end the program unwind by exception; refused calls just print and return.
 */
#include "platform/fatal.hpp"

#include <cstdio>

namespace zok {

void fatalError(std::string message, std::string file, std::string hostDetail) {
  // The parameters are by-value copies, so they can be moved from.
  throw FatalError{std::move(message), std::move(file), std::move(hostDetail)};
}

void reportIllegalCall(const std::string& what) {
  std::fprintf(stderr, "zok: illegal function call: %s\n", what.c_str());
}

}  // namespace zok
