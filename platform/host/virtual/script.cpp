#include "platform/host/virtual/script.hpp"

#include <cmath>
#include <map>
#include <sstream>

#include "platform/cp437.hpp"

namespace zok {
namespace {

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
  };
  return keys;
}

bool readInt(std::istringstream& words, int& value) {
  return static_cast<bool>(words >> value);
}

bool parsePosition(std::istringstream& words, ScriptEvent& event) {
  return readInt(words, event.x) && readInt(words, event.y) && event.x >= 0 && event.x <= 639 &&
         event.y >= 0 && event.y <= 479;
}

bool parseButtons(const std::string& word, int& buttons) {
  if (word == "left") return buttons = 1, true;
  if (word == "right") return buttons = 2, true;
  if (word == "both") return buttons = 3, true;
  return false;
}

// A screenshot name stays a plain file name inside the shot directory.
bool plainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

bool atEnd(std::istringstream& words) {
  std::string rest;
  return !(words >> rest);
}

// Adds the events of one line at time t; returns an error text or "".
std::string parseLine(const std::string& line, double& t, std::vector<ScriptEvent>& events) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  ScriptEvent event;
  event.atSeconds = t;
  if (command == "wait") {
    double seconds;
    if (!(words >> seconds) || !std::isfinite(seconds) || seconds < 0 || !atEnd(words)) {
      return "wait needs a number of seconds";
    }
    t += seconds;
    return "";
  }
  if (command == "key") {
    std::string key;
    if (!(words >> key) || !atEnd(words)) return "key needs one key";
    if (auto named = namedKeys().find(key); named != namedKeys().end()) {
      event.text = named->second;
    } else {
      event.text = toCp437(key);
      if (event.text.size() != 1) return "unknown key '" + key + "'";
    }
    events.push_back(event);
    return "";
  }
  if (command == "type") {
    std::string text = line.substr(line.find("type") + 4);
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    for (char c : toCp437(text)) {
      event.text = std::string(1, c);
      events.push_back(event);
    }
    return "";
  }
  if (command == "move") {
    if (!parsePosition(words, event) || !atEnd(words)) return "move needs X 0-639 and Y 0-479";
    event.kind = ScriptEvent::Kind::Move;
    events.push_back(event);
    return "";
  }
  if (command == "press") {
    std::string which;
    if (!(words >> which) || !parseButtons(which, event.buttons) || !atEnd(words)) {
      return "press needs left, right or both";
    }
    event.kind = ScriptEvent::Kind::Buttons;
    events.push_back(event);
    return "";
  }
  if (command == "release") {
    if (!atEnd(words)) return "release takes nothing";
    event.kind = ScriptEvent::Kind::Buttons;
    events.push_back(event);
    return "";
  }
  if (command == "click") {
    if (!parsePosition(words, event)) return "click needs X 0-639 and Y 0-479";
    std::string which = "left";
    words >> which;
    if (!parseButtons(which, event.buttons) || event.buttons == 3 || !atEnd(words)) {
      return "click takes left or right";
    }
    ScriptEvent move = event, press = event, release = event;
    move.kind = ScriptEvent::Kind::Move;
    press.kind = ScriptEvent::Kind::Buttons;
    release.kind = ScriptEvent::Kind::Buttons;
    release.buttons = 0;
    release.atSeconds = t + 0.1;
    events.insert(events.end(), {move, press, release});
    t += 0.1;
    return "";
  }
  if (command == "shot") {
    if (!(words >> event.text) || !plainName(event.text) || !atEnd(words)) {
      return "shot needs a plain file name";
    }
    event.kind = ScriptEvent::Kind::Shot;
    events.push_back(event);
    return "";
  }
  return "unknown command '" + command + "'";
}

}  // namespace

ScriptParseResult parseScript(std::istream& in) {
  ScriptParseResult result;
  std::string line;
  double t = 0;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string error = parseLine(line.substr(first), t, result.events);
    if (!error.empty()) {
      result.error = "line " + std::to_string(number) + ": " + error + ": " + line;
      return result;
    }
  }
  result.endSeconds = t;
  return result;
}

void scheduleScript(VirtualHost& host, const ScriptParseResult& script,
                    const std::string& shotDir) {
  for (const ScriptEvent& event : script.events) {
    host.schedule(event.atSeconds, [event, shotDir](VirtualHost& h) {
      switch (event.kind) {
        case ScriptEvent::Kind::Key:
          h.pressKey(event.text);
          break;
        case ScriptEvent::Kind::Move:
          h.movePointer(event.x, event.y);
          break;
        case ScriptEvent::Kind::Buttons:
          h.setButtons(event.buttons);
          break;
        case ScriptEvent::Kind::Shot:
          h.writeScreenshot(shotDir + "/" + event.text + ".png");
          break;
      }
    });
  }
  // The end of the script is an event of its own, so that a final wait is kept.
  host.schedule(script.endSeconds, [](VirtualHost&) {});
  host.endWhenActionsDone(true);
}

}  // namespace zok
