#include "platform/draw_macro.hpp"

#include "platform/macro_text.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "platform/fatal.hpp"

namespace zok {

namespace {

constexpr int kMaxNumber = 32767;  // numbers are 16-bit signed integers
// Lines whose end points lie within this margin of the screen go straight to
// the screen's line drawing, which skips the points outside; longer ones are
// cut to the screen first so that no stray string can make a line of
// millions of invisible points.
constexpr int kNearMargin = 4096;

int pixelOf(double coordinate) {
  // Limited before rounding, because a pen driven far away could otherwise leave the range of int.
  const double limited = std::clamp(coordinate, -1e9, 1e9);
  return static_cast<int>(std::lround(limited));
}

bool near(int x, int y) {
  return x >= -kNearMargin && x < kScreenWidth + kNearMargin && y >= -kNearMargin &&
         y < kScreenHeight + kNearMargin;
}

// Cuts the segment to the rectangle [lo, hi] (Liang-Barsky); false when no
// part of it lies inside.
bool clipSegment(double& x1, double& y1, double& x2, double& y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  // Each edge narrows the visible part t0..t1 of the segment, where 0 is its start and 1 its end.
  // A negative p means the segment enters across this edge, a positive one that it leaves. With x1
  // = -5001, x2 = 4999 and the left edge at -1, p is -10000 and q is -5000, so t0 becomes 0.5 and
  // the new start is x = -1.
  auto edge = [&](double p, double q) {
    // The segment runs parallel to this edge, so it is either wholly on the inner side or wholly
    // outside.
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  // The rectangle reaches one pixel past the screen on each side, so the cut ends there lie just
  // outside the visible pixels.
  const double left = -1, right = kScreenWidth, top = -1, bottom = kScreenHeight;
  if (!edge(-dx, x1 - left) || !edge(dx, right - x1) || !edge(-dy, y1 - top) ||
      !edge(dy, bottom - y1)) {
    return false;
  }
  // Both new ends are computed from the old start, which the next line overwrites.
  const double sx = x1, sy = y1;
  x1 = sx + t0 * dx, y1 = sy + t0 * dy;
  x2 = sx + t1 * dx, y2 = sy + t1 * dy;
  return true;
}

}  // namespace

// Reads one string command by command and drives the macro state.
class DrawMacro::Interpreter : private MacroText {
 public:
  Interpreter(DrawMacro& macro, std::string_view text, const Variables* variables)
      : MacroText(text), macro_(macro), variables_(variables) {}

  void runAll() {
    while (!atEnd()) step();
  }

 private:
  void skipBlanks() {
    while (peek() == ' ') ++pos_;
  }
  static bool isNameStart(char c) {
    return (std::isalpha(static_cast<unsigned char>(c)) != 0) || c == '_';
  }
  static bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

  void step() {
    const char command = upperPeek();
    ++pos_;
    switch (command) {
      case ' ':
      case ';':
        return;
      case 'B':
        blank_ = true;
        return;
      case 'N':
        returning_ = true;
        return;
      case 'U':
        return relativeMove(0, -1);
      case 'D':
        return relativeMove(0, 1);
      case 'L':
        return relativeMove(-1, 0);
      case 'R':
        return relativeMove(1, 0);
      case 'E':
        return relativeMove(1, -1);
      case 'F':
        return relativeMove(1, 1);
      case 'G':
        return relativeMove(-1, 1);
      case 'H':
        return relativeMove(-1, -1);
      case 'M':
        return pointMove();
      case 'C':
        return macro_.setColour(numberIn(0, 15, "colour"));
      case 'S':
        return macro_.setScale(numberIn(1, 255, "scale"));
      case 'T':
        return turnAngle();
      case 'A':
        macro_.setAngle(numberIn(0, 3, "right-angle count") * 90);
        return;
      case 'P':
        return paint();
      case 'X':
        // Departure: running another string by reference is not supported
        // (the game never uses it, and a string that runs itself would never
        // end); X is refused as an illegal call like an unknown letter.
        --pos_;
        fail("X (running another string) is not supported");
      default:
        --pos_;
        fail(std::string("no command '") + peek() + "'");
    }
  }

  void relativeMove(int unitX, int unitY) {
    // A letter alone moves one unit, and a negative number turns the direction round: "U-5" moves
    // like "D5".
    const int distance = optionalNumber().value_or(1);
    macro_.moveBy(unitX * distance, unitY * distance, takeBlank(), takeReturning());
  }

  void pointMove() {
    skipBlanks();
    // Must be looked at before the number is read, because the sign is consumed with it. "M+10,-5"
    // moves by (10, -5), while "M10,-5" goes to the point (10, -5); the sign of y does not decide.
    const bool relative = peek() == '+' || peek() == '-';
    const int x = requiredNumber("x of M");
    expectComma("M");
    const int y = requiredNumber("y of M");
    if (relative) {
      macro_.moveBy(x, y, takeBlank(), takeReturning());
    } else {
      macro_.moveTo(x, y, takeBlank(), takeReturning());
    }
  }

  void turnAngle() {
    skipBlanks();
    if (upperPeek() != 'A') fail("T without A");
    ++pos_;
    const int degrees = numberIn(-360, 360, "angle");
    // Brings the angle into 0-360, so -90 is stored as 270, the same as "A3".
    macro_.setAngle(degrees < 0 ? degrees + 360 : degrees);
  }

  void paint() {
    const int fillColour = numberIn(0, 15, "fill colour");
    expectComma("P");
    const int borderColour = numberIn(0, 15, "border colour");
    macro_.fill(fillColour, borderColour);
  }

  // Reads the flag and clears it in one step, so a prefix holds for one move only.
  bool takeBlank() { return std::exchange(blank_, false); }
  bool takeReturning() { return std::exchange(returning_, false); }

  void expectComma(const char* command) {
    skipBlanks();
    if (peek() != ',') fail(std::string("missing comma in ") + command);
    ++pos_;
  }

  int numberIn(int lowest, int highest, const char* what) {
    const int value = requiredNumber(what);
    if (value < lowest || value > highest) {
      fail(std::string(what) + " " + std::to_string(value) + " out of range");
    }
    return value;
  }

  // NOLINTNEXTLINE(misc-no-recursion): "=+=" nests, one level per two characters
  int requiredNumber(const char* what) {
    const std::optional<int> value = optionalNumber();
    // Reading *value below relies on fail leaving by an exception.
    if (!value) fail(std::string("missing ") + what);
    return *value;
  }

  // A signed decimal number or an "=" reference, if one starts here.
  // NOLINTNEXTLINE(misc-no-recursion): "=+=" nests, one level per two characters
  std::optional<int> optionalNumber() {
    skipBlanks();
    int sign = 1;
    // Remembered so that a lone sign, which is an error, can be told from no number at all, which
    // lets the caller use its default.
    const std::size_t start = pos_;
    if (peek() == '+' || peek() == '-') {
      sign = peek() == '-' ? -1 : 1;
      ++pos_;
      skipBlanks();
    }
    if (isDigit(peek())) return sign * digits();
    if (peek() == '=') {
      ++pos_;
      // Signs before and after "=" combine: with 5 bound to a name, a minus before the "=" gives
      // -5, and "-=-5" gives 5.
      return sign * reference();
    }
    if (pos_ != start) fail("sign without a number");
    return std::nullopt;
  }

  int digits() {
    long value = 0;
    while (isDigit(peek())) {
      value = value * 10 + (peek() - '0');
      // Tested after each digit, so value never grows past 327679 however many digits follow.
      if (value > kMaxNumber) fail("number too large");
      ++pos_;
    }
    return static_cast<int>(value);
  }

  // After "=": spliced digits (with a sign), or the name of a bound variable.
  // NOLINTNEXTLINE(misc-no-recursion): "=+=" nests, one level per two characters
  int reference() {
    skipBlanks();
    if (isDigit(peek()) || peek() == '+' || peek() == '-') return requiredNumber("number after =");
    if (!isNameStart(peek())) fail("missing variable after =");
    const std::size_t start = pos_;
    while (isNameChar(peek())) ++pos_;
    const std::string_view name = text_.substr(start, pos_ - start);
    // The semicolon that closes a name may be left out, since the name ends at the first character
    // that cannot belong to it.
    if (peek() == ';') ++pos_;
    if (variables_ != nullptr) {
      const auto found = variables_->find(name);
      if (found != variables_->end()) {
        if (std::abs(found->second) > kMaxNumber)
          fail("variable " + std::string(name) + " too large");
        return found->second;
      }
    }
    fail("unknown variable " + std::string(name));
  }

  DrawMacro& macro_;
  const Variables* variables_;
  bool blank_ = false;
  bool returning_ = false;
};

bool DrawMacro::drawsUncut(int x, int y) {
  return near(x, y);
}

void DrawMacro::run(std::string_view commands) {
  const DrawMacroHook::Answer answer =
      hook_ != nullptr ? hook_->beforeRun(commands, state_) : DrawMacroHook::Answer::Read;
  if (answer == DrawMacroHook::Answer::Replayed) return;
  watching_ = answer == DrawMacroHook::Answer::Watched ? hook_ : nullptr;
  const bool whole = read(commands, nullptr);
  if (watching_ != nullptr) watching_->afterRun(commands, state_, whole);
  watching_ = nullptr;
}

void DrawMacro::run(std::string_view commands, const Variables& variables) {
  read(commands, &variables);
}

bool DrawMacro::read(std::string_view commands, const Variables* variables) {
  try {
    Interpreter(*this, commands, variables).runAll();
    return true;
  } catch (const MalformedMacro& malformed) {
    reportIllegalCall("DRAW \"" + std::string(commands) + "\": " + malformed.what);
    return false;
  }
}

void DrawMacro::setColour(int colour) {
  state_.colour = colour;
  if (watching_ != nullptr) watching_->set(DrawMacroHook::kColour);
}

void DrawMacro::setScale(int scale) {
  state_.scale = scale;
  if (watching_ != nullptr) watching_->set(DrawMacroHook::kScale);
}

void DrawMacro::setAngle(int degrees) {
  state_.angleDegrees = degrees;
  // Right angles turn exactly, so that 0, 90, 180, 270 and 360 move the pen
  // to whole pixels as the unrotated moves do.
  switch (degrees % 360) {
    case 0:
      state_.cos = 1, state_.sin = 0;
      break;
    case 90:
      state_.cos = 0, state_.sin = 1;
      break;
    case 180:
      state_.cos = -1, state_.sin = 0;
      break;
    case 270:
      state_.cos = 0, state_.sin = -1;
      break;
    default:
      const double radians = degrees * std::numbers::pi / 180.0;
      state_.cos = std::cos(radians), state_.sin = std::sin(radians);
  }
  if (watching_ != nullptr) watching_->set(DrawMacroHook::kAngle);
}

void DrawMacro::moveBy(int dx, int dy, bool blank, bool returning) {
  // Scaled first, truncated toward zero, then turned counter-clockwise as seen
  // on the screen (y grows downward).
  const double cos = state_.cos, sin = state_.sin;
  const int sx = dx * state_.scale / 4;
  const int sy = dy * state_.scale / 4;
  const Pen from = screen_.pen;
  const Pen to{from.x + sx * cos + sy * sin, from.y - sx * sin + sy * cos};
  movePen({.to = to,
           .relative = true,
           .turned = cos != 0 && sin != 0,
           .drawn = !blank,
           .returning = returning});
}

void DrawMacro::moveTo(int x, int y, bool blank, bool returning) {
  movePen({.to = Pen{static_cast<double>(x), static_cast<double>(y)},
           .drawn = !blank,
           .returning = returning});
}

void DrawMacro::movePen(MacroMove move) {
  const Pen from = screen_.pen;
  if (move.drawn) move.cut = drawClipped(from, move.to);
  screen_.pen = move.returning ? from : move.to;
  if (watching_ != nullptr) watching_->moved(move);
}

bool DrawMacro::drawClipped(Pen from, Pen to) {
  int x1 = pixelOf(from.x), y1 = pixelOf(from.y);
  int x2 = pixelOf(to.x), y2 = pixelOf(to.y);
  const bool cut = !near(x1, y1) || !near(x2, y2);
  if (cut) {
    double cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    if (!clipSegment(cx1, cy1, cx2, cy2)) return cut;
    x1 = pixelOf(cx1), y1 = pixelOf(cy1), x2 = pixelOf(cx2), y2 = pixelOf(cy2);
  }
  screen_.drawLine(x1, y1, x2, y2, state_.colour);
  if (watching_ != nullptr) watching_->lineDrawn(x1, y1, x2, y2, state_.colour);
  return cut;
}

void DrawMacro::fill(int fillColour, int borderColour) {
  const Pen at = screen_.pen;
  const int x = pixelOf(at.x), y = pixelOf(at.y);
  const PixelArea read = screen_.paintRegion(x, y, fillColour, borderColour);
  screen_.pen = at;  // filling does not move the pen
  if (watching_ != nullptr) watching_->filled(x, y, fillColour, borderColour, read);
}

}  // namespace zok
