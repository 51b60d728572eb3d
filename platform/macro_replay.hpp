#pragma once
// A speed cache for the drawing macro: what a string did, kept so that
// running it again in the same state does not read and turn it anew. The
// game runs the same few dozen strings over and over (the arrow at each
// angle, the big font's letters).
//
// It watches the macro through its hook (DrawMacroHook): a string run for
// the first time is read by the macro, which tells the hook each setting,
// line, move and fill; the lines and fills it made, in order, and the state
// it left are kept. The parts of the state the string used before setting
// them (colour, scale, angle, pen) are part of the key.
//
// Strings that jump to an absolute point first (the arrow jumps to its
// pivot) are kept with the pictures of their area, when their lines and
// fills read and changed only pixels of it: over an area that holds what it
// held before an earlier run, the string leaves what that run left. Strings
// that jump to the same point keep their pictures over one area, the union
// of theirs: one string's result is then the next one's starting picture,
// and while nothing else has drawn since, that is known without looking.
//
// Strings that start from the pen where it is (a letter of the big font) are
// kept by their lines relative to that pen, where those lines are the same
// from any whole-pixel pen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw_macro.hpp"
#include "platform/pixel_area.hpp"
#include "platform/screen.hpp"

namespace zok {

class MacroReplay final : public DrawMacroHook {
 public:
  explicit MacroReplay(Screen& screen) : screen_(screen) {}

  Answer beforeRun(std::string_view commands, MacroState& state) override;
  void afterRun(std::string_view commands, const MacroState& state, bool whole) override;
  void set(Setting setting) override { noteWritten(setting); }
  void lineDrawn(int x1, int y1, int x2, int y2, int colour) override;
  void moved(const MacroMove& move) override;
  void filled(int x, int y, int fillColour, int borderColour, const PixelArea& read) override;

  // How many runs were replayed, and how many strings are kept.
  std::size_t replayed() const { return replays_; }
  std::size_t kept() const { return recordedCount_; }

 private:
  // A line or a fill, as the string made it.
  struct Step {
    bool fills;
    int x1, y1, x2, y2;  // a line; a fill uses x1, y1
    int colour, border;  // line or fill colour; the fill's border
  };
  enum Reads : std::uint8_t { kPen = 8 };  // beside the settings
  struct Content {
    std::uint64_t id = 0;  // equal ids, equal pixels (equal pixels may differ in id)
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
    MacroState start;          // the settings it read (those of `reads`)
    std::vector<Step> steps;
    Pen endPen;
    MacroState end;
    bool areaKnown = false;  // false when a fill read too much
    PixelArea area;
    int family = -1;         // index into families_, -1 for none
    PixelArea picturesArea;  // the area the pictures hold
    std::vector<AreaPicture> pictures;
    // Kept by its lines relative to the pen it started from.
    bool relative = false;
    PixelArea lineBounds;  // the lines' end points, relative
  };
  struct Recording {
    MacroState start;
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

  // The kept entry for the string in this state; nullptr if none.
  Recorded* find(std::string_view commands, const MacroState& state);
  // Does what the entry did; false when a relative entry cannot be replayed
  // from the pen where it is (nothing is done then).
  bool replay(Recorded& entry, MacroState& state);
  // Replays a relative entry from the pen where it is; false (nothing done)
  // when the pen is not on a whole pixel or the lines would need cutting.
  bool replayRelative(const Recorded& entry, MacroState& state);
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
  void takeEndState(const Recorded& entry, MacroState& state);
  void keep(std::string_view commands, Recorded entry, const Recording& recording);

  void noteArea(const PixelArea& read);
  void noteRead(std::uint8_t what) { recording_.reads |= what & ~recording_.written; }
  void noteWritten(std::uint8_t what) { recording_.written |= what; }

  Screen& screen_;
  // The run being watched.
  Recording recording_;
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
  std::size_t replays_ = 0;
};

}  // namespace zok
