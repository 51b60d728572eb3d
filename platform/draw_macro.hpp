#pragma once
// The drawing macro language: a turtle that moves the screen's pen by short
// commands, drawing or not, scaled and rotated, and can flood-fill. The game
// draws the turn arrow and the big-letter font with it.
//
//   U D L R n      up, down, left, right n units (default 1)
//   E F G H n      diagonally up-right, down-right, down-left, up-left
//   M x,y          to the absolute point; M +x,y or M -x,y moves by (x, y)
//   B, N prefix    the next move does not draw / draws and returns
//   C n  S n       colour 0-15, scale 1-255 (n units cover n * scale / 4 pixels)
//   TA n  A n      angle -360..360 degrees (negative from 360), or n * 90
//   P p,b          flood fill at the pen with p up to border colour b
//
// A number is a decimal integer or "=" followed by a number or by the name of
// a bound variable (closed by ";" where a letter follows). Letters may be of
// either case; blanks and semicolons between commands are ignored.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/screen.hpp"

namespace zok {

// The macro's settings, persistent between strings.
struct MacroState {
  int colour = 15;
  int scale = 4;
  int angleDegrees = 0;     // 0-360 as set (360 is kept as given; it turns like 0)
  double cos = 1, sin = 0;  // of the angle, exact at the right angles
};

// One move of the pen, as the macro made it.
struct MacroMove {
  Pen to;                  // where the move went (before it returned)
  bool relative = false;   // by units, scaled and turned (not to an absolute point)
  bool turned = false;     // turned off the right angles, so not by whole pixels
  bool drawn = false;      // a line was drawn (no B prefix)
  bool returning = false;  // N prefix: the pen went back where it was
  bool cut = false;        // the line reached so far off the screen that it was cut to it
};

// Where a run of the macro can be watched and stood in for: the speed cache
// of strings run again (MacroReplay) is one. The macro draws the same
// without one.
class DrawMacroHook {
 public:
  enum Setting : std::uint8_t { kColour = 1, kScale = 2, kAngle = 4 };
  enum class Answer {
    Replayed,  // the hook did what the string does: the run is over
    Read,      // the macro reads the string
    Watched,   // the macro reads the string and tells the hook what it does
  };

  virtual ~DrawMacroHook() = default;
  // Asked before each run of a string without variables, with the macro's
  // settings (which a replay leaves as the string would) and the screen as
  // they are.
  virtual Answer beforeRun(std::string_view commands, MacroState& state) = 0;
  // After a watched run: whether it went to its end (a malformed command
  // abandons it), and the settings it left.
  virtual void afterRun(std::string_view commands, const MacroState& state, bool whole) = 0;
  // What a watched run does, in order.
  virtual void set(Setting setting) = 0;
  // A line the move drew, as it came onto the screen (after any cut); told
  // before the move itself.
  virtual void lineDrawn(int x1, int y1, int x2, int y2, int colour) = 0;
  virtual void moved(const MacroMove& move) = 0;
  // A fill at the pen, with the pixels it read.
  virtual void filled(int x, int y, int fillColour, int borderColour, const PixelArea& read) = 0;
};

class DrawMacro {
 public:
  // Values that "=name" references in a string stand for.
  using Variables = std::map<std::string, int, std::less<>>;

  static constexpr int kStartColour = MacroState{}.colour;
  static constexpr int kStartScale = MacroState{}.scale;

  explicit DrawMacro(Screen& screen, DrawMacroHook* hook = nullptr)
      : screen_(screen), hook_(hook) {}

  // Interprets the string left to right against the persistent colour, scale
  // and angle and the screen's pen. A malformed command is an illegal call:
  // it is reported and the rest of the string is abandoned; what was drawn
  // and set before it stays.
  void run(std::string_view commands);
  void run(std::string_view commands, const Variables& variables);

  // Colour, scale and angle as a program start finds them.
  void reset() { state_ = {}; }

  int colour() const { return state_.colour; }
  int scale() const { return state_.scale; }
  // 0-360 as set (360 is kept as given; it turns like 0).
  int angleDegrees() const { return state_.angleDegrees; }

  // Whether a line's end at that pixel is drawn as it stands: farther off
  // the screen the line is cut to it first.
  static bool drawsUncut(int x, int y);

 private:
  class Interpreter;
  friend class Interpreter;

  // Reads the string; false when a malformed command abandoned it.
  bool read(std::string_view commands, const Variables* variables);

  void setColour(int colour);
  void setScale(int scale);
  void setAngle(int degrees);
  // A relative move of (dx, dy) units: scaled, rotated, drawn unless blank,
  // and taken back when returning.
  void moveBy(int dx, int dy, bool blank, bool returning);
  // A move to the absolute point, neither scaled nor rotated.
  void moveTo(int x, int y, bool blank, bool returning);
  // Moves the pen, drawing the line unless the move is blank.
  void movePen(MacroMove move);
  // Draws the line, cut to the screen where it reaches far off; true if cut.
  bool drawClipped(Pen from, Pen to);
  void fill(int fillColour, int borderColour);

  Screen& screen_;
  DrawMacroHook* hook_;
  // The hook while it watches a run.
  DrawMacroHook* watching_ = nullptr;
  MacroState state_;
};

}  // namespace zok
