#include "flow/program.hpp"

#include "flow/test_picture.hpp"

namespace zok {

int runProgram(Platform& platform) {
  platform.screen.setUp();
  showTestPicture(platform);
  return 0;
}

}  // namespace zok
