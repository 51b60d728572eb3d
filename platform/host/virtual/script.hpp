#pragma once
// Input scripts for the headless host, one command a line:
//   wait SECONDS        the following lines happen that much later
//   key K               one key: a character, or enter esc backspace tab space
//                       left right up down home end ins del
//   type TEXT           the text's characters as keys
//   move X Y            the pointer to (X, Y)
//   press left|right|both, release
//   click X Y [left|right]   move, press, hold 0.1 s, release
//   shot NAME           the picture as SHOTDIR/NAME.png
//   # ...               a comment; blank lines are ignored
#include <istream>
#include <string>
#include <vector>

#include "platform/host/virtual/virtual_host.hpp"

namespace zok {

struct ScriptEvent {
  enum class Kind { Key, Move, Buttons, Shot };
  double atSeconds = 0;
  Kind kind = Kind::Key;
  std::string text;  // the key (code page 437) or the screenshot name
  int x = 0, y = 0;
  int buttons = 0;
};

struct ScriptParseResult {
  std::vector<ScriptEvent> events;
  double endSeconds = 0;  // when the last line is done
  std::string error;      // empty when every line was understood
};

ScriptParseResult parseScript(std::istream& in);

// Schedules the events on the host; screenshots go to shotDir. The host asks
// the program to end once the script is done.
void scheduleScript(VirtualHost& host, const ScriptParseResult& script, const std::string& shotDir);

}  // namespace zok
