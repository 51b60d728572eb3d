#pragma once
// Input scripts for the headless host, one command a line (UTF-8 text):
//   wait SECONDS        the following lines happen that much later
//   key K               one key: a character, or enter esc backspace tab space
//                       left right up down home end ins del
//   type TEXT           the text's characters as keys
//   move X Y            the pointer to (X, Y)
//   press left|right|both, release
//   click X Y [left|right]   move, press, hold 0.1 s, release
//   shot NAME           the picture as SHOTDIR/NAME.png
//   # ...               a comment; blank lines are ignored
//
// A script is kept compact (an event of a few bytes per line, the typed text
// and names in one block) and given to the host as its clock reaches each
// event, so that even a script of many megabytes costs little memory.
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/virtual/virtual_host.hpp"

namespace zok {

struct ScriptEvent {
  enum class Kind : std::uint8_t { Key, Type, Move, Buttons, Click, Shot };
  double atSeconds = 0;
  // Key, Type and Shot: where the key's code page bytes, the typed keys or
  // the screenshot's name lie in the script's text.
  std::uint32_t textAt = 0;
  std::uint32_t textLength = 0;
  std::int16_t x = 0, y = 0;  // Move, Click
  Kind kind = Kind::Key;
  std::uint8_t buttons = 0;  // Buttons, Click
};

struct ScriptParseResult {
  std::vector<ScriptEvent> events;
  std::string text;       // the bytes the events point into
  double endSeconds = 0;  // when the last line is done
  std::string error;      // empty when every line was understood

  std::string_view textOf(const ScriptEvent& event) const {
    return std::string_view(text).substr(event.textAt, event.textLength);
  }
};

// Reads the whole script (a UTF-8 byte-order mark before the first line is
// passed over). A line that is not understood, is not UTF-8, or holds a
// character no key of code page 437 can type is reported with its number and
// at most its first 80 characters, and nothing is scheduled. A stream that
// cannot be read throws std::ios_base::failure; memory running out,
// std::bad_alloc.
ScriptParseResult parseScript(std::istream& in);

// The script in the file: error says what went wrong, a file that cannot be
// read ("cannot read script PATH (reason)") or a line ("script PATH, line
// N: ..."); memory running out throws std::bad_alloc.
ScriptParseResult readScriptFile(const std::string& path);

// Gives the script's events to the host as its clock reaches them;
// screenshots go to shotDir. The host asks the program to end once the
// script is done; a screenshot that cannot be written ends the run as a
// failure of the host.
void scheduleScript(VirtualHost& host, ScriptParseResult script, const std::string& shotDir);

}  // namespace zok
