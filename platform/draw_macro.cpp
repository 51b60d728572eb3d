#include "platform/draw_macro.hpp"

#include "platform/macro_text.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "platform/fatal.hpp"
#include "platform/pixel_rows.hpp"

namespace zok {

namespace {

constexpr int kMaxNumber = 32767;  // numbers are 16-bit signed integers
// Lines whose end points lie within this margin of the screen go straight to
// the screen's line drawing, which skips the points outside; longer ones are
// cut to the screen first so that no stray string can make a line of
// millions of invisible points.
constexpr int kNearMargin = 4096;

int pixelOf(double coordinate) {
  const double limited = std::clamp(coordinate, -1e9, 1e9);
  return static_cast<int>(std::lround(limited));
}

bool near(int x, int y) {
  return x >= -kNearMargin && x < kScreenWidth + kNearMargin && y >= -kNearMargin &&
         y < kScreenHeight + kNearMargin;
}

// Whether the pen is on a whole pixel near the screen.
bool onWholePixel(Pen pen) {
  constexpr double kFar = 1e6;
  return std::abs(pen.x) < kFar && std::abs(pen.y) < kFar && pen.x == std::floor(pen.x) &&
         pen.y == std::floor(pen.y) && near(static_cast<int>(pen.x), static_cast<int>(pen.y));
}

// Cuts the segment to the rectangle [lo, hi] (Liang-Barsky); false when no
// part of it lies inside.
bool clipSegment(double& x1, double& y1, double& x2, double& y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  auto edge = [&](double p, double q) {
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
  const double left = -1, right = kScreenWidth, top = -1, bottom = kScreenHeight;
  if (!edge(-dx, x1 - left) || !edge(dx, right - x1) || !edge(-dy, y1 - top) ||
      !edge(dy, bottom - y1)) {
    return false;
  }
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
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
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
        macro_.colour_ = numberIn(0, 15, "colour");
        macro_.noteWritten(kColour);
        return;
      case 'S':
        macro_.scale_ = numberIn(1, 255, "scale");
        macro_.noteWritten(kScale);
        return;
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
    const int distance = optionalNumber().value_or(1);
    macro_.moveBy(unitX * distance, unitY * distance, takeBlank(), takeReturning());
  }

  void pointMove() {
    skipBlanks();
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
    macro_.setAngle(degrees < 0 ? degrees + 360 : degrees);
  }

  void paint() {
    const int fillColour = numberIn(0, 15, "fill colour");
    expectComma("P");
    const int borderColour = numberIn(0, 15, "border colour");
    macro_.fill(fillColour, borderColour);
  }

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

  int requiredNumber(const char* what) {
    const std::optional<int> value = optionalNumber();
    if (!value) fail(std::string("missing ") + what);
    return *value;
  }

  // A signed decimal number or an "=" reference, if one starts here.
  std::optional<int> optionalNumber() {
    skipBlanks();
    int sign = 1;
    const std::size_t start = pos_;
    if (peek() == '+' || peek() == '-') {
      sign = peek() == '-' ? -1 : 1;
      ++pos_;
      skipBlanks();
    }
    if (isDigit(peek())) return sign * digits();
    if (peek() == '=') {
      ++pos_;
      return sign * reference();
    }
    if (pos_ != start) fail("sign without a number");
    return std::nullopt;
  }

  int digits() {
    long value = 0;
    while (isDigit(peek())) {
      value = value * 10 + (peek() - '0');
      if (value > kMaxNumber) fail("number too large");
      ++pos_;
    }
    return static_cast<int>(value);
  }

  // After "=": spliced digits (with a sign), or the name of a bound variable.
  int reference() {
    skipBlanks();
    if (isDigit(peek()) || peek() == '+' || peek() == '-') return requiredNumber("number after =");
    if (!isNameStart(peek())) fail("missing variable after =");
    const std::size_t start = pos_;
    while (isNameChar(peek())) ++pos_;
    const std::string_view name = text_.substr(start, pos_ - start);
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

void DrawMacro::run(std::string_view commands) {
  if (!replay(commands)) runRecorded(commands);
}

void DrawMacro::run(std::string_view commands, const Variables& variables) {
  try {
    Interpreter(*this, commands, &variables).runAll();
  } catch (const MalformedMacro& malformed) {
    reportIllegalCall("DRAW \"" + std::string(commands) + "\": " + malformed.what);
  }
}

void DrawMacro::runRecorded(std::string_view commands) {
  Recorded entry;
  entry.colour = colour_, entry.scale = scale_, entry.angleDegrees = angleDegrees_;
  Recording recording;
  recording.startPen = screen_.pen;
  recording.translatable = onWholePixel(screen_.pen);
  recording_ = &recording;
  try {
    Interpreter(*this, commands, nullptr).runAll();
  } catch (const MalformedMacro& malformed) {
    recording_ = nullptr;
    reportIllegalCall("DRAW \"" + std::string(commands) + "\": " + malformed.what);
    return;
  }
  recording_ = nullptr;
  if ((recording.reads & kPen) != 0) {
    if (!recording.translatable) return;
    entry.relative = true;
    const int startX = static_cast<int>(recording.startPen.x);
    const int startY = static_cast<int>(recording.startPen.y);
    for (Step& step : recording.steps) {
      step.x1 -= startX, step.y1 -= startY, step.x2 -= startX, step.y2 -= startY;
      entry.lineBounds.add({std::min(step.x1, step.x2), std::min(step.y1, step.y2),
                            std::max(step.x1, step.x2), std::max(step.y1, step.y2)});
    }
  }
  entry.reads = recording.reads;
  entry.written = recording.written;
  entry.steps = std::move(recording.steps);
  entry.endPen = screen_.pen;
  if (entry.relative) {
    entry.endPen = {entry.endPen.x - recording.startPen.x, entry.endPen.y - recording.startPen.y};
  }
  entry.endColour = colour_, entry.endScale = scale_, entry.endAngleDegrees = angleDegrees_;
  entry.endCos = cos_, entry.endSin = sin_;
  entry.areaKnown = recording.areaKnown && !entry.relative;
  entry.area = recording.area;
  keep(commands, entry, recording);
}

bool DrawMacro::replay(std::string_view commands) {
  const auto found = recorded_.find(commands);
  if (found == recorded_.end()) return false;
  for (Recorded& e : found->second) {
    if (((e.reads & kColour) != 0 && e.colour != colour_) ||
        ((e.reads & kScale) != 0 && e.scale != scale_) ||
        ((e.reads & kAngle) != 0 && e.angleDegrees != angleDegrees_)) {
      continue;
    }
    if (e.relative) {
      // Kept already: a pen off the whole pixels runs it as it stands.
      if (!replayRelative(e)) runUnkept(commands);
      return true;
    }
    Family* family = nullptr;
    const PixelArea area = areaFor(e, family);
    if (area.empty() || !replayByArea(e, area, family)) {
      if (!area.empty() && e.pictures.size() < kMaxAreaPictures) {
        keepAreaPicture(e, area, family);
      } else {
        makeSteps(e);
      }
    }
    takeEndState(e);
    return true;
  }
  return false;
}

bool DrawMacro::replayRelative(const Recorded& entry) {
  const Pen at = screen_.pen;
  if (!onWholePixel(at)) return false;
  const int dx = static_cast<int>(at.x), dy = static_cast<int>(at.y);
  const PixelArea& b = entry.lineBounds;
  if (!b.empty() && (!near(b.left + dx, b.top + dy) || !near(b.right + dx, b.bottom + dy))) {
    return false;
  }
  for (const Step& step : entry.steps) {
    screen_.drawLine(step.x1 + dx, step.y1 + dy, step.x2 + dx, step.y2 + dy, step.colour);
  }
  takeEndState(entry);
  if ((entry.written & kPen) != 0) screen_.pen = {entry.endPen.x + dx, entry.endPen.y + dy};
  return true;
}

void DrawMacro::runUnkept(std::string_view commands) {
  try {
    Interpreter(*this, commands, nullptr).runAll();
  } catch (const MalformedMacro& malformed) {
    reportIllegalCall("DRAW \"" + std::string(commands) + "\": " + malformed.what);
  }
}

PixelArea DrawMacro::areaFor(Recorded& entry, Family*& family) {
  family = nullptr;
  if (!entry.areaKnown || entry.area.empty()) return {};
  if (entry.family >= 0) family = &families_[static_cast<std::size_t>(entry.family)];
  if (family != nullptr && family->area.pixels() > kMaxAreaPixels) family = nullptr;
  const PixelArea area = family != nullptr ? family->area : entry.area;
  if (area != entry.picturesArea) {
    entry.pictures.clear();
    entry.picturesArea = area;
  }
  return area;
}

bool DrawMacro::replayByArea(Recorded& entry, const PixelArea& area, Family* family) {
  Framebuffer& fb = screen_.framebuffer();
  const bool knows = family != nullptr && family->known && family->knownVersion == fb.version;
  for (AreaPicture& picture : entry.pictures) {
    const bool holds = knows && picture.before->id == family->known->id;
    if (!holds && !areaHolds(fb, area, picture.before->pixels)) continue;
    // The same pixels under another id: the picture takes the known one, so
    // that the next time the ids tell without looking.
    if (knows && !holds) picture.before = family->known;
    // Only what differs from the picture the area holds is put.
    for (const Changed& c : picture.changed) {
      copyRow(&fb.pixels[(area.top + c.row) * kScreenWidth + area.left + c.left],
              picture.after->pixels.data() + c.row * area.width() + c.left, c.width);
    }
    screen_.touch();
    if (family != nullptr) family->known = picture.after, family->knownVersion = fb.version;
    return true;
  }
  return false;
}

void DrawMacro::keepAreaPicture(Recorded& entry, const PixelArea& area, Family* family) {
  Framebuffer& fb = screen_.framebuffer();
  const bool knows = family != nullptr && family->known && family->knownVersion == fb.version;
  SharedContent before = knows ? family->known : contentOf(area, family);
  if (!area.contains(makeSteps(entry))) return;
  SharedContent after = contentOf(area, family);
  AreaPicture picture{std::move(before), after, {}};
  const int width = area.width();
  for (int row = 0; row < area.height(); ++row) {
    const std::uint8_t* b = picture.before->pixels.data() + row * width;
    const std::uint8_t* a = after->pixels.data() + row * width;
    const int first = firstDifference(a, b, width);
    if (first == width) continue;
    const int last = lastDifference(a, b, width);
    picture.changed.push_back({row, first, last - first + 1});
  }
  entry.pictures.push_back(std::move(picture));
  if (family != nullptr) family->known = std::move(after), family->knownVersion = fb.version;
}

DrawMacro::SharedContent DrawMacro::contentOf(const PixelArea& area, Family* family) {
  auto content = std::make_shared<Content>();
  copyArea(screen_.framebuffer(), area, content->pixels);
  if (family != nullptr) {
    for (const SharedContent& recent : family->recent) {
      if (recent->pixels == content->pixels) return recent;
    }
  }
  content->id = ++contents_;
  if (family != nullptr) {
    if (family->recent.size() >= kMaxRecentContents) family->recent.erase(family->recent.begin());
    family->recent.push_back(content);
  }
  return content;
}

int DrawMacro::familyFor(int x, int y) {
  for (std::size_t i = 0; i < families_.size(); ++i) {
    if (families_[i].x == x && families_[i].y == y) return static_cast<int>(i);
  }
  if (families_.size() >= kMaxFamilies) return -1;
  families_.push_back({});
  families_.back().x = x, families_.back().y = y;
  return static_cast<int>(families_.size()) - 1;
}

PixelArea DrawMacro::makeSteps(const Recorded& entry) {
  PixelArea read;
  for (const Step& step : entry.steps) {
    if (step.fills) {
      read.add(screen_.paintRegion(step.x1, step.y1, step.colour, step.border));
    } else {
      screen_.drawLine(step.x1, step.y1, step.x2, step.y2, step.colour);
    }
  }
  return read;
}

void DrawMacro::takeEndState(const Recorded& e) {
  if ((e.written & kPen) != 0) screen_.pen = e.endPen;
  if ((e.written & kColour) != 0) colour_ = e.endColour;
  if ((e.written & kScale) != 0) scale_ = e.endScale;
  if ((e.written & kAngle) != 0) {
    angleDegrees_ = e.endAngleDegrees;
    cos_ = e.endCos, sin_ = e.endSin;
  }
}

void DrawMacro::noteArea(const PixelArea& read) {
  if (recording_ == nullptr) return;
  recording_->area.add(read);
  if (read.pixels() > kMaxAreaPixels || recording_->area.pixels() > kMaxAreaPixels) {
    recording_->areaKnown = false;
  }
}

void DrawMacro::keep(std::string_view commands, const Recorded& entry, const Recording& recording) {
  if (recordedCount_ >= kMaxRecorded) {
    recorded_.clear();
    families_.clear();
    recordedCount_ = 0;
  }
  Recorded kept = entry;
  if (recording.jumped) kept.family = familyFor(recording.jumpX, recording.jumpY);
  if (kept.family >= 0 && kept.areaKnown && !kept.area.empty()) {
    // A family area that grows takes new pictures: what it knew was smaller.
    Family& family = families_[static_cast<std::size_t>(kept.family)];
    if (!family.area.contains(kept.area)) {
      family.area.add(kept.area);
      family.known.reset();
      family.recent.clear();
    }
  }
  auto found = recorded_.find(commands);
  if (found == recorded_.end()) found = recorded_.emplace(std::string(commands), 0).first;
  found->second.push_back(std::move(kept));
  ++recordedCount_;
}

void DrawMacro::setAngle(int degrees) {
  noteWritten(kAngle);
  angleDegrees_ = degrees;
  // Right angles turn exactly, so that 0, 90, 180, 270 and 360 move the pen
  // to whole pixels as the unrotated moves do.
  switch (degrees % 360) {
    case 0:
      cos_ = 1, sin_ = 0;
      return;
    case 90:
      cos_ = 0, sin_ = 1;
      return;
    case 180:
      cos_ = -1, sin_ = 0;
      return;
    case 270:
      cos_ = 0, sin_ = -1;
      return;
    default:
      const double radians = degrees * std::numbers::pi / 180.0;
      cos_ = std::cos(radians), sin_ = std::sin(radians);
  }
}

void DrawMacro::moveBy(int dx, int dy, bool blank, bool returning) {
  // Scaled first, truncated toward zero, then turned counter-clockwise as seen
  // on the screen (y grows downward).
  noteRead(kScale | kAngle | kPen);
  if (cos_ != 0 && sin_ != 0) noteUntranslatable();  // off the right angles
  const int sx = dx * scale_ / 4;
  const int sy = dy * scale_ / 4;
  const Pen from = screen_.pen;
  const Pen to{from.x + sx * cos_ + sy * sin_, from.y - sx * sin_ + sy * cos_};
  lineTo(to, blank, returning);
}

void DrawMacro::moveTo(int x, int y, bool blank, bool returning) {
  noteUntranslatable();
  if (recording_ != nullptr && ((recording_->reads | recording_->written) & kPen) == 0) {
    recording_->jumped = true;
    recording_->jumpX = x, recording_->jumpY = y;
  }
  lineTo(Pen{static_cast<double>(x), static_cast<double>(y)}, blank, returning);
}

void DrawMacro::lineTo(Pen to, bool blank, bool returning) {
  if (!blank || returning) noteRead(kPen);
  const Pen from = screen_.pen;
  if (!blank) drawClipped(from, to);
  screen_.pen = returning ? from : to;
  noteWritten(kPen);
}

void DrawMacro::drawClipped(Pen from, Pen to) {
  int x1 = pixelOf(from.x), y1 = pixelOf(from.y);
  int x2 = pixelOf(to.x), y2 = pixelOf(to.y);
  if (!near(x1, y1) || !near(x2, y2)) {
    double cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    noteUntranslatable();
    if (!clipSegment(cx1, cy1, cx2, cy2)) return;
    x1 = pixelOf(cx1), y1 = pixelOf(cy1), x2 = pixelOf(cx2), y2 = pixelOf(cy2);
  }
  noteRead(kColour);
  if (recording_ != nullptr) recording_->steps.push_back({false, x1, y1, x2, y2, colour_, 0});
  screen_.drawLine(x1, y1, x2, y2, colour_);
  noteArea(
      PixelArea{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}.onScreen());
}

void DrawMacro::fill(int fillColour, int borderColour) {
  noteRead(kPen);
  noteUntranslatable();
  const Pen at = screen_.pen;
  if (recording_ != nullptr) {
    recording_->steps.push_back(
        {true, pixelOf(at.x), pixelOf(at.y), 0, 0, fillColour, borderColour});
  }
  noteArea(screen_.paintRegion(pixelOf(at.x), pixelOf(at.y), fillColour, borderColour));
  screen_.pen = at;  // filling does not move the pen
}

}  // namespace zok
