/*
 * Reads a text script into timed events and plays them on a virtual host. parseScript cleans each
 * line and gives it to ScriptReader, which keeps a running clock that only wait and click move on,
 * and appends an event whose text lies in one string shared by the whole script. ScriptPlayer then
 * walks the events in order: nextSeconds tells when the next step is due and runNext does that one
 * step. The first bad line ends the parse with a message and leaves no events. scheduleScript
 * hands the player to the host.
 */
#include "platform/host/virtual/script.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/cp437.hpp"

namespace zok {
namespace {

// Used twice, and the two must agree: the reader moves its clock on by it after a click, and the
// player releases the button that long after the press.
constexpr double kClickHoldSeconds = 0.1;
// What some editors put before the first line of a UTF-8 text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Keys without a character are two bytes, a zero and a code. Their length is given explicitly
// because a string built from the bare literal would end at the zero.
const std::map<std::string, std::string>& namedKeys() {
  static const std::map<std::string, std::string> keys = {
      {"enter", "\r"},
      {"esc", "\x1b"},
      {"backspace", "\b"},
      {"tab", "\t"},
      {"space", " "},
      {"home", std::string("\0\x47", 2)},
      {"up", std::string("\0\x48", 2)},
      {"left", std::string("\0\x4b", 2)},
      {"right", std::string("\0\x4d", 2)},
      {"end", std::string("\0\x4f", 2)},
      {"down", std::string("\0\x50", 2)},
      {"ins", std::string("\0\x52", 2)},
      {"del", std::string("\0\x53", 2)},
      {"f1", std::string("\0\x3b", 2)},
      {"f2", std::string("\0\x3c", 2)},
      {"f3", std::string("\0\x3d", 2)},
      {"f4", std::string("\0\x3e", 2)},
      {"f5", std::string("\0\x3f", 2)},
      {"f6", std::string("\0\x40", 2)},
      {"f7", std::string("\0\x41", 2)},
      {"f8", std::string("\0\x42", 2)},
      {"f9", std::string("\0\x43", 2)},
      {"f10", std::string("\0\x44", 2)},
  };
  return keys;
}

// Where the line stops being UTF-8 text, as a message, or "".
std::string utf8Fault(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    char32_t c = 0;
    const std::size_t size = decodeUtf8(line.data(), line.size(), at, c);
    if (size == 0) {
      char byte[8];
      // Without the cast a byte above 0x7F could be negative and print as FFFFFF.. instead of two
      // digits.
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(line[at]));
      return "not UTF-8 text (byte " + std::string(byte) + " at column " + std::to_string(at + 1) +
             ")";
    }
    at += size;
  }
  return "";
}

// How much of a script's text a message echoes, in characters.
constexpr std::size_t kShownCharacters = 80;

// The text as it can be shown in a message: its first 80 characters (and
// "..." where it goes on), with '?' for what is not UTF-8 text or is a
// control character.
std::string shown(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size() && characters < kShownCharacters;
       ++characters) {
    char32_t c = 0;
    const std::size_t size = decodeUtf8(text.data(), text.size(), at, c);
    out +=
        size == 0 || c < 0x20 || c == 0x7F ? std::string("?") : std::string(text.substr(at, size));
    // A byte that cannot be decoded is stepped over alone, so the loop moves on and each such byte
    // shows as its own '?'.
    at += size == 0 ? 1 : size;
  }
  if (at < text.size()) out += "...";
  return out;
}

// The first character of the UTF-8 text that no key of code page 437 types,
// or "" when there is none.
std::string characterWithoutKey(std::string_view utf8) {
  // The text must have passed utf8Fault: a size of 0 would not move the position on.
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t c = 0;
    const std::size_t size = decodeUtf8(utf8.data(), utf8.size(), at, c);
    // '?' is also what the conversion gives for a character it lacks, so a real question mark has
    // to be let through first.
    if (c != U'?' && cp437FromCodePoint(c) == '?') return std::string(utf8.substr(at, size));
    at += size;
  }
  return "";
}

bool parsePosition(std::istringstream& words, ScriptEvent& event) {
  int x = 0, y = 0;
  // The range is checked on the ints, before they are narrowed to 16 bits.
  if (!(words >> x >> y) || x < 0 || x > 639 || y < 0 || y > 479) return false;
  event.x = static_cast<std::int16_t>(x);
  event.y = static_cast<std::int16_t>(y);
  return true;
}

// Left is bit 1 and right is bit 2, so both is 3. An unknown word leaves the buttons as they were.
bool parseButtons(const std::string& word, std::uint8_t& buttons) {
  if (word == "left") return buttons = 1, true;
  if (word == "right") return buttons = 2, true;
  if (word == "both") return buttons = 3, true;
  return false;
}

// A screenshot name stays a plain file name inside the shot directory.
bool plainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

// Blanks at the end do not count as a word. A stream whose last read failed is at its end too, so
// a caller has to check its own reads first.
bool atEnd(std::istringstream& words) {
  std::string rest;
  return !(words >> rest);
}

// Reads the lines of a script into its compact form.
class ScriptReader {
 public:
  explicit ScriptReader(ScriptParseResult& script) : script_(script) {}

  // Adds the events of one line; returns an error text or "".
  std::string line(std::string_view line) {
    // The whole line is checked before anything else, because the later steps rely on text that
    // can be decoded.
    if (std::string fault = utf8Fault(line); !fault.empty()) return fault;
    // A fresh event for each line, so that nothing stays from the one before; release relies on
    // this, as it sets no buttons itself.
    event_ = ScriptEvent{};
    event_.atSeconds = t_;
    // A type line is taken as it stands, with no copy into words.
    if (line.starts_with("type") && (line.size() == 4 || (std::isspace(line[4] & 0xFF) != 0))) {
      return type(typedText(line));
    }
    std::istringstream words{std::string(line)};
    std::string command;
    words >> command;
    if (command == "wait") return wait(words);
    if (command == "key") return key(words);
    if (command == "move") return move(words);
    if (command == "press") return press(words);
    if (command == "release") return release(words);
    if (command == "click") return click(words);
    if (command == "shot") return shot(words);
    return "unknown command '" + shown(command) + "'";
  }

  double endSeconds() const { return t_; }

 private:
  // The rest of a type line after the command and one blank.
  static std::string_view typedText(std::string_view line) {
    std::string_view text = line.substr(4);
    // Only one space is taken off, and further blanks are typed: "type", two spaces and "a" gives
    // a space and an "a".
    if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
    return text;
  }

  // Adds no event; it only moves the time at which the following ones fall. After "wait 0.5"
  // twice, the next event is at 1 s.
  std::string wait(std::istringstream& words) {
    double seconds = 0;
    if (!(words >> seconds) || !std::isfinite(seconds) || seconds < 0 || !atEnd(words)) {
      return "wait needs a number of seconds";
    }
    t_ += seconds;
    return "";
  }

  std::string key(std::istringstream& words) {
    std::string key;
    if (!(words >> key) || !atEnd(words)) return "key needs one key";
    std::string bytes;
    // Names come first and are matched in lower case only: "f1" is the function key, while "F1" is
    // two characters and so an unknown key.
    if (auto named = namedKeys().find(key); named != namedKeys().end()) {
      bytes = named->second;
    } else {
      bytes = toCp437(key);
      if (bytes.size() != 1) return "unknown key '" + shown(key) + "'";
      // One byte alone proves nothing, since a character outside the code page also turns into a
      // single '?'.
      if (std::string lacking = characterWithoutKey(key); !lacking.empty()) {
        return "no key of code page 437 types '" + lacking + "'";
      }
    }
    return add(ScriptEvent::Kind::Key, bytes);
  }

  std::string type(std::string_view utf8) {
    if (std::string lacking = characterWithoutKey(utf8); !lacking.empty()) {
      return "no key of code page 437 types '" + lacking + "'";
    }
    const std::string keys = toCp437(utf8);
    // A type line with nothing to type is allowed and adds no event.
    return keys.empty() ? "" : add(ScriptEvent::Kind::Type, keys);
  }

  std::string move(std::istringstream& words) {
    if (!parsePosition(words, event_) || !atEnd(words)) return "move needs X 0-639 and Y 0-479";
    return add(ScriptEvent::Kind::Move);
  }

  std::string press(std::istringstream& words) {
    std::string which;
    if (!(words >> which) || !parseButtons(which, event_.buttons) || !atEnd(words)) {
      return "press needs left, right or both";
    }
    return add(ScriptEvent::Kind::Buttons);
  }

  std::string release(std::istringstream& words) {
    if (!atEnd(words)) return "release takes nothing";
    return add(ScriptEvent::Kind::Buttons);
  }

  std::string click(std::istringstream& words) {
    if (!parsePosition(words, event_)) return "click needs X 0-639 and Y 0-479";
    // Stays "left" when the line ends after the position, because a read that finds no word leaves
    // the string alone.
    std::string which = "left";
    words >> which;
    if (!parseButtons(which, event_.buttons) || event_.buttons == 3 || !atEnd(words)) {
      return "click takes left or right";
    }
    std::string error = add(ScriptEvent::Kind::Click);
    // The next line starts when the button is up again: a click at 2.0 s is released at 2.1 s, and
    // an event right after it is due at 2.1 s as well.
    t_ += kClickHoldSeconds;
    return error;
  }

  std::string shot(std::istringstream& words) {
    std::string name;
    if (!(words >> name) || !plainName(name) || !atEnd(words)) {
      return "shot needs a plain file name";
    }
    return add(ScriptEvent::Kind::Shot, name);
  }

  std::string add(ScriptEvent::Kind kind, std::string_view bytes = {}) {
    // Events hold their place in the shared text as 32-bit numbers, so the text must not outgrow
    // them.
    if (script_.text.size() + bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
      return "the script is too large";
    }
    event_.kind = kind;
    // The offset is taken before the bytes are appended, so it points at their start.
    event_.textAt = static_cast<std::uint32_t>(script_.text.size());
    event_.textLength = static_cast<std::uint32_t>(bytes.size());
    script_.text.append(bytes);
    script_.events.push_back(event_);
    return "";
  }

  ScriptParseResult& script_;
  ScriptEvent event_;
  // Script time reached so far, in seconds.
  double t_ = 0;
};

// Plays a parsed script on the host: a cursor over its events, the release
// of a click under way, and the script's end (its final wait) as the last step.
class ScriptPlayer : public TimedInput {
 public:
  ScriptPlayer(ScriptParseResult script, std::string shotDir)
      : script_(std::move(script)), shotDir_(std::move(shotDir)) {
    // The script is kept for the whole run, so the spare room left from parsing is given back.
    script_.events.shrink_to_fit();
    script_.text.shrink_to_fit();
  }

  // The earlier of the next event and a pending release; after the last event the script's end
  // takes the event's place. With one key at 1 s and then "wait 2" it gives 1, then 3, then
  // nothing.
  std::optional<double> nextSeconds() const override {
    const auto& events = script_.events;
    double next = cursor_ < events.size() ? events[cursor_].atSeconds : script_.endSeconds;
    if (releaseAt_) next = std::min(next, *releaseAt_);
    if (cursor_ == events.size() && ended_ && !releaseAt_) return std::nullopt;
    return next;
  }

  void runNext(VirtualHost& host) override {
    const auto& events = script_.events;
    const double eventAt = cursor_ < events.size() ? events[cursor_].atSeconds : script_.endSeconds;
    // On a tie the release goes first, so that a click's button is up before the event that
    // follows it. The choice must match the time nextSeconds gave.
    if (releaseAt_ && *releaseAt_ <= eventAt) {
      releaseAt_.reset();
      host.setButtons(0);
    } else if (cursor_ < events.size()) {
      // The cursor has moved on before the host is called, so waiting no longer counts this event.
      give(host, events[cursor_++]);
    } else {
      // Reaching the end is a step of its own, which makes a final wait last its full time.
      ended_ = true;
    }
  }

  // Counts the events left and a pending release, but not the end step.
  std::size_t waiting() const override {
    return script_.events.size() - cursor_ + (releaseAt_ ? 1 : 0);
  }

 private:
  void give(VirtualHost& host, const ScriptEvent& event) {
    const std::string_view text = script_.textOf(event);
    switch (event.kind) {
      case ScriptEvent::Kind::Key:
        host.pressKey(text);
        break;
      case ScriptEvent::Kind::Type:
        host.typeText(text);
        break;
      case ScriptEvent::Kind::Move:
        host.movePointer(event.x, event.y);
        break;
      case ScriptEvent::Kind::Buttons:
        host.setButtons(event.buttons);
        break;
      case ScriptEvent::Kind::Click:
        host.movePointer(event.x, event.y);
        host.setButtons(event.buttons);
        releaseAt_ = event.atSeconds + kClickHoldSeconds;
        break;
      case ScriptEvent::Kind::Shot:
        // A declaration without braces is possible only because this is the last case; another
        // label after it would jump past the initialisation and not compile.
        const std::string path = shotDir_ + "/" + std::string(text) + ".png";
        if (!host.writeScreenshot(path)) host.fail("cannot write the screenshot " + path);
        break;
    }
  }

  ScriptParseResult script_;
  std::string shotDir_;
  std::size_t cursor_ = 0;
  // Set while a click is held. One is enough, because the reader puts no event before the release
  // of the click ahead of it.
  std::optional<double> releaseAt_;
  bool ended_ = false;
};

}  // namespace

ScriptParseResult parseScript(std::istream& in) {
  // A read error, or memory running out for a line, is thrown as it happens
  // rather than ending the script early as if it had ended there.
  in.exceptions(in.exceptions() | std::ios::badbit);
  ScriptParseResult result;
  ScriptReader reader(result);
  std::string line;
  // The normal end of the text sets only the end and fail bits, so it leaves the loop without
  // throwing. Blank and comment lines are counted too, which keeps the numbers in messages right.
  for (long number = 1; std::getline(in, line); ++number) {
    if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    const std::string_view text = std::string_view(line).substr(first);
    // A comment is not run, but it still has to be UTF-8 text.
    std::string error = line[first] == '#' ? utf8Fault(line) : reader.line(text);
    if (!error.empty()) {
      result.error = "line " + std::to_string(number) + ": " + error + ": " + shown(line);
      result.events.clear();
      result.text.clear();
      return result;
    }
  }
  result.endSeconds = reader.endSeconds();
  return result;
}

ScriptParseResult readScriptFile(const std::string& path) {
  ScriptParseResult result;
  std::ifstream in(path);
  try {
    // errno is read right after the failed opening, before another call can change it.
    if (!in) throw std::system_error(errno, std::system_category());
    result = parseScript(in);
  } catch (const std::system_error& fault) {
    // Catches read errors from parseScript as well, since stream failures are system errors; what
    // was read until then is dropped. Running out of memory is not one and goes on to the caller.
    result = {};
    result.error = "cannot read script " + path + " (" + fault.code().message() + ")";
    return result;
  }
  if (!result.error.empty()) result.error = "script " + path + ", " + result.error;
  return result;
}

// The host takes ownership of the player. The script's error is not looked at here, so the caller
// has to check it first: a script that failed to parse has no events and would play as an empty
// one.
void scheduleScript(VirtualHost& host, ScriptParseResult script, const std::string& shotDir) {
  host.play(std::make_unique<ScriptPlayer>(std::move(script), shotDir));
  host.endWhenActionsDone(true);
}

}  // namespace zok
