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
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/screen.hpp"

namespace zok {

class DrawMacro {
 public:
  // Values that "=name" references in a string stand for.
  using Variables = std::map<std::string, int, std::less<>>;

  static constexpr int kStartColour = 15;
  static constexpr int kStartScale = 4;

  explicit DrawMacro(Screen& screen) : screen_(screen) {}

  // Interprets the string left to right against the persistent colour, scale
  // and angle and the screen's pen. A malformed command is an illegal call:
  // it is reported and the rest of the string is abandoned; what was drawn
  // and set before it stays.
  void run(std::string_view commands);
  void run(std::string_view commands, const Variables& variables);

  // Colour, scale and angle as a program start finds them (the strings kept
  // for running again stay: they are kept with the state they read).
  void reset() {
    colour_ = kStartColour;
    scale_ = kStartScale;
    setAngle(0);
  }

  int colour() const { return colour_; }
  int scale() const { return scale_; }
  // 0-360 as set (360 is kept as given; it turns like 0).
  int angleDegrees() const { return angleDegrees_; }

 private:
  class Interpreter;
  friend class Interpreter;

  // What a string did, kept so that running it again in the same state does
  // not read and turn it anew: the lines and fills it made, in order, and the
  // state it left. Only strings that do not start from the pen where it was
  // are kept (the arrow jumps to its pivot first); the parts of the state
  // they used before setting them (colour, scale, angle) are part of the key.
  struct Step {
    bool fills;
    int x1, y1, x2, y2;  // a line; a fill uses x1, y1
    int colour, border;  // line or fill colour; the fill's border
  };
  enum Reads : std::uint8_t { kColour = 1, kScale = 2, kAngle = 4, kPen = 8 };
  // The string's lines and fills read and changed only pixels of its area:
  // over an area that holds what it held before an earlier run, the string
  // leaves what that run left. Strings that jump to the same point first (the
  // arrow at every angle) keep their pictures over one area, the union of
  // theirs: one string's result is then the next one's starting picture, and
  // while nothing else has drawn since, that is known without looking.
  struct Content {
    std::uint64_t id;  // equal ids, equal pixels (equal pixels may differ in id)
    std::vector<std::uint8_t> pixels;
  };
  using SharedContent = std::shared_ptr<const Content>;
  // Where an after picture differs from its before picture: per row the
  // stretch from the first to the last changed pixel.
  struct Changed {
    int row, left, width;
  };
  struct AreaPicture {
    SharedContent before, after;
    std::vector<Changed> changed;
  };
  struct Family {
    int x = 0, y = 0;  // the point the strings jump to first
    PixelArea area;    // the union of their areas
    // What the area held when the framebuffer was at that version.
    SharedContent known;
    std::uint64_t knownVersion = 0;
    // Recent contents of the area, so that equal pictures share an id.
    std::vector<SharedContent> recent;
  };
  struct Recorded {
    std::uint8_t reads = 0;    // state read before the string set it
    std::uint8_t written = 0;  // state the string set (the rest it leaves)
    int colour = 0, scale = 0, angleDegrees = 0;
    std::vector<Step> steps;
    Pen endPen;
    int endColour = 0, endScale = 0, endAngleDegrees = 0;
    double endCos = 1, endSin = 0;
    bool areaKnown = false;  // false when a fill read too much
    PixelArea area;
    int family = -1;         // index into families_, -1 for none
    PixelArea picturesArea;  // the area the pictures hold
    std::vector<AreaPicture> pictures;
    // A string that starts from the pen where it is (a letter of the big
    // font) is kept by its lines relative to that pen, see Recording.
    bool relative = false;
    PixelArea lineBounds;  // the lines' end points, relative
  };
  struct Recording {
    std::uint8_t reads = 0, written = 0;
    std::vector<Step> steps;
    PixelArea area;
    bool areaKnown = true;
    bool jumped = false;  // the first pen move went to an absolute point
    int jumpX = 0, jumpY = 0;
    // Whether the lines, taken relative to the starting pen, are the same
    // from any whole-pixel pen: the pen started on a whole pixel, moved only
    // by whole pixels (right angles), never to an absolute point, every line
    // was drawn uncut, and nothing was filled (a fill reads the picture).
    bool translatable = true;
    Pen startPen;
  };
  static constexpr std::size_t kMaxRecorded = 512;
  static constexpr int kMaxAreaPixels = 128 * 128;
  static constexpr std::size_t kMaxAreaPictures = 4;
  static constexpr std::size_t kMaxFamilies = 16;
  static constexpr std::size_t kMaxRecentContents = 8;

  void runRecorded(std::string_view commands);
  bool replay(std::string_view commands);
  // Replays a relative entry from the pen where it is; false (nothing done)
  // when the pen is not on a whole pixel or the lines would need cutting.
  bool replayRelative(const Recorded& entry);
  // Runs the string without keeping it.
  void runUnkept(std::string_view commands);
  void noteUntranslatable() {
    if (recording_ != nullptr) recording_->translatable = false;
  }
  // Replays the entry by its area pictures if one fits; false if none did.
  bool replayByArea(Recorded& entry, const PixelArea& area, Family* family);
  // Runs the entry's steps and keeps the area's picture before and after.
  void keepAreaPicture(Recorded& entry, const PixelArea& area, Family* family);
  // The area's pictures are taken over this area (empty: not by area).
  PixelArea areaFor(Recorded& entry, Family*& family);
  // The area's present content, shared with an equal recent one.
  SharedContent contentOf(const PixelArea& area, Family* family);
  int familyFor(int x, int y);
  // Makes the entry's lines and fills; returns the area they read.
  PixelArea makeSteps(const Recorded& entry);
  void takeEndState(const Recorded& entry);
  // What the last fill read, noted while recording.
  void noteArea(const PixelArea& read);
  void keep(std::string_view commands, const Recorded& entry, const Recording& recording);
  void noteRead(std::uint8_t what) {
    if (recording_ != nullptr) recording_->reads |= what & ~recording_->written;
  }
  void noteWritten(std::uint8_t what) {
    if (recording_ != nullptr) recording_->written |= what;
  }

  void setAngle(int degrees);
  // A relative move of (dx, dy) units: scaled, rotated, drawn unless blank,
  // and taken back when returning.
  void moveBy(int dx, int dy, bool blank, bool returning);
  // A move to the absolute point, neither scaled nor rotated.
  void moveTo(int x, int y, bool blank, bool returning);
  void lineTo(Pen to, bool blank, bool returning);
  void drawClipped(Pen from, Pen to);
  void fill(int fillColour, int borderColour);

  Screen& screen_;
  int colour_ = kStartColour;
  int scale_ = kStartScale;
  int angleDegrees_ = 0;
  double cos_ = 1;
  double sin_ = 0;
  Recording* recording_ = nullptr;
  // Looked up by hash: the kept strings share long beginnings (the arrow's
  // differ only in the middle), which an ordered lookup compares again and
  // again.
  struct CommandsHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view commands) const {
      return std::hash<std::string_view>{}(commands);
    }
  };
  std::unordered_map<std::string, std::vector<Recorded>, CommandsHash, std::equal_to<>> recorded_;
  std::size_t recordedCount_ = 0;
  std::vector<Family> families_;
  std::uint64_t contents_ = 0;
};

}  // namespace zok
