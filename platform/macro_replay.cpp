/*
 * Watches a macro string run through the hook calls and redoes its effect on later runs without
 * reading the text. beforeRun replays a kept entry that fits, or starts recording_, which the hook
 * calls fill until afterRun turns it into an entry. A replay shifts the lines to the present pen,
 * copies changed pixels from a kept picture, or makes the recorded steps again. Strings that jump
 * to the same point share a family, whose noted framebuffer version tells whether its known
 * picture still stands.
 */
#include "platform/macro_replay.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/pixel_rows.hpp"

namespace zok {

namespace {

// Whether the pen is on a whole pixel near the screen.
bool onWholePixel(Pen pen) {
  // The bound is tested first because converting a double beyond the range of int is undefined.
  constexpr double kFar = 1e6;
  return std::abs(pen.x) < kFar && std::abs(pen.y) < kFar && pen.x == std::floor(pen.x) &&
         pen.y == std::floor(pen.y) &&
         DrawMacro::drawsUncut(static_cast<int>(pen.x), static_cast<int>(pen.y));
}

}  // namespace

DrawMacroHook::Answer MacroReplay::beforeRun(std::string_view commands, MacroState& state) {
  if (Recorded* entry = find(commands, state)) {
    // Kept already: a pen off the whole pixels reads it as it stands.
    if (!replay(*entry, state)) return Answer::Read;
    ++replays_;
    return Answer::Replayed;
  }
  recording_ = {};
  recording_.start = state;
  recording_.startPen = screen_.pen;
  recording_.translatable = onWholePixel(screen_.pen);
  return Answer::Watched;
}

void MacroReplay::afterRun(std::string_view commands, const MacroState& state, bool whole) {
  if (!whole) return;
  Recording& recording = recording_;
  Recorded entry;
  entry.start = recording.start;
  // A string that used the pen before setting it depends on where the pen stood, so it is kept in
  // relative form or not at all. Started at 100,50, a line to 110,50 is stored as 0,0 to 10,0;
  // replayed from 20,30 it ends at 30,30.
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
  entry.end = state;
  entry.areaKnown = recording.areaKnown && !entry.relative;
  entry.area = recording.area;
  keep(commands, std::move(entry), recording);
}

void MacroReplay::lineDrawn(int x1, int y1, int x2, int y2, int colour) {
  noteRead(kColour);
  recording_.steps.push_back({false, x1, y1, x2, y2, colour, 0});
  noteArea(
      PixelArea{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}.onScreen());
}

void MacroReplay::moved(const MacroMove& move) {
  if (move.relative) {
    noteRead(kScale | kAngle | kPen);
    if (move.turned) recording_.translatable = false;
  } else {
    recording_.translatable = false;
    // Only a jump made before any use of the pen names a family, so this test has to precede
    // noteWritten below.
    if (((recording_.reads | recording_.written) & kPen) == 0) {
      recording_.jumped = true;
      recording_.jumpX = static_cast<int>(move.to.x);
      recording_.jumpY = static_cast<int>(move.to.y);
    }
  }
  // Reads are noted before the write because noteRead ignores what is already written. A first
  // absolute move that also draws thus counts as reading the starting pen, and afterRun drops the
  // string.
  if (move.drawn || move.returning) noteRead(kPen);
  if (move.cut) recording_.translatable = false;
  noteWritten(kPen);
}

void MacroReplay::filled(int x, int y, int fillColour, int borderColour, const PixelArea& read) {
  noteRead(kPen);
  recording_.translatable = false;
  recording_.steps.push_back({true, x, y, 0, 0, fillColour, borderColour});
  noteArea(read);
}

MacroReplay::Recorded* MacroReplay::find(std::string_view commands, const MacroState& state) {
  const auto found = recorded_.find(commands);
  if (found == recorded_.end()) return nullptr;
  for (Recorded& e : found->second) {
    // Only settings read before they were set must match, so one string can have several entries,
    // such as one per angle. The pen is not compared: replayRelative checks it for relative
    // entries, and the others do not depend on it.
    if (((e.reads & kColour) != 0 && e.start.colour != state.colour) ||
        ((e.reads & kScale) != 0 && e.start.scale != state.scale) ||
        ((e.reads & kAngle) != 0 && e.start.angleDegrees != state.angleDegrees)) {
      continue;
    }
    return &e;
  }
  return nullptr;
}

bool MacroReplay::replay(Recorded& e, MacroState& state) {
  if (e.relative) return replayRelative(e, state);
  Family* family = nullptr;
  const PixelArea area = areaFor(e, family);
  // Pictures are tried first. If none fits, the steps are made, and their result is kept as a new
  // picture while the entry has fewer than four.
  if (area.empty() || !replayByArea(e, area, family)) {
    if (!area.empty() && e.pictures.size() < kMaxAreaPictures) {
      keepAreaPicture(e, area, family);
    } else {
      makeSteps(e);
    }
  }
  takeEndState(e, state);
  return true;
}

bool MacroReplay::replayRelative(const Recorded& entry, MacroState& state) {
  const Pen at = screen_.pen;
  if (!onWholePixel(at)) return false;
  const int dx = static_cast<int>(at.x), dy = static_cast<int>(at.y);
  const PixelArea& b = entry.lineBounds;
  // Both corners are tested before the first line is drawn, so a refusal leaves the screen
  // untouched.
  if (!b.empty() && (!DrawMacro::drawsUncut(b.left + dx, b.top + dy) ||
                     !DrawMacro::drawsUncut(b.right + dx, b.bottom + dy))) {
    return false;
  }
  for (const Step& step : entry.steps) {
    screen_.drawLine(step.x1 + dx, step.y1 + dy, step.x2 + dx, step.y2 + dy, step.colour);
  }
  takeEndState(entry, state);
  // takeEndState has just set the pen to the stored offset; this puts it at its real place. An
  // offset of 10,0 from 20,30 gives 30,30.
  if ((entry.written & kPen) != 0) screen_.pen = {entry.endPen.x + dx, entry.endPen.y + dy};
  return true;
}

PixelArea MacroReplay::areaFor(Recorded& entry, Family*& family) {
  family = nullptr;
  if (!entry.areaKnown || entry.area.empty()) return {};
  if (entry.family >= 0) family = &families_[static_cast<std::size_t>(entry.family)];
  // A union of areas can outgrow the limit though each area is within it; the entry then uses its
  // own area.
  if (family != nullptr && family->area.pixels() > kMaxAreaPixels) family = nullptr;
  const PixelArea area = family != nullptr ? family->area : entry.area;
  // Pictures are stored row by row at the area's width, so those taken over another area cannot be
  // used and are dropped.
  if (area != entry.picturesArea) {
    entry.pictures.clear();
    entry.picturesArea = area;
  }
  return area;
}

bool MacroReplay::replayByArea(Recorded& entry, const PixelArea& area, Family* family) {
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
    // The version is read after touch(), so that it stands for the framebuffer as this replay
    // leaves it.
    if (family != nullptr) family->known = picture.after, family->knownVersion = fb.version;
    return true;
  }
  return false;
}

void MacroReplay::keepAreaPicture(Recorded& entry, const PixelArea& area, Family* family) {
  Framebuffer& fb = screen_.framebuffer();
  const bool knows = family != nullptr && family->known && family->knownVersion == fb.version;
  SharedContent before = knows ? family->known : contentOf(area, family);
  // The steps have been made by now, so the string's effect is complete either way. If a fill read
  // outside the area this time, the result depends on pixels the picture lacks, and nothing is
  // kept.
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
    // One stretch covers the whole span: differences at columns 3 and 7 give left 3 and width 5,
    // with the equal pixels between them included.
    picture.changed.push_back({row, first, last - first + 1});
  }
  entry.pictures.push_back(std::move(picture));
  if (family != nullptr) family->known = std::move(after), family->knownVersion = fb.version;
}

MacroReplay::SharedContent MacroReplay::contentOf(const PixelArea& area, Family* family) {
  auto content = std::make_shared<Content>();
  copyArea(screen_.framebuffer(), area, content->pixels);
  if (family != nullptr) {
    for (const SharedContent& recent : family->recent) {
      if (recent->pixels == content->pixels) return recent;
    }
  }
  content->id = ++contents_;
  if (family != nullptr) {
    // Dropping the oldest content leaves pictures that use it intact, since they share ownership;
    // equal pixels met later just get a new id.
    if (family->recent.size() >= kMaxRecentContents) family->recent.erase(family->recent.begin());
    family->recent.push_back(content);
  }
  return content;
}

int MacroReplay::familyFor(int x, int y) {
  for (std::size_t i = 0; i < families_.size(); ++i) {
    if (families_[i].x == x && families_[i].y == y) return static_cast<int>(i);
  }
  if (families_.size() >= kMaxFamilies) return -1;
  families_.push_back({});
  families_.back().x = x, families_.back().y = y;
  return static_cast<int>(families_.size()) - 1;
}

PixelArea MacroReplay::makeSteps(const Recorded& entry) {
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

void MacroReplay::takeEndState(const Recorded& e, MacroState& state) {
  // Only what the string set is taken over; the rest keeps the caller's present values, which may
  // differ from those of the recorded run.
  if ((e.written & kPen) != 0) screen_.pen = e.endPen;
  if ((e.written & kColour) != 0) state.colour = e.end.colour;
  if ((e.written & kScale) != 0) state.scale = e.end.scale;
  if ((e.written & kAngle) != 0) {
    state.angleDegrees = e.end.angleDegrees;
    state.cos = e.end.cos, state.sin = e.end.sin;
  }
}

void MacroReplay::noteArea(const PixelArea& read) {
  recording_.area.add(read);
  if (read.pixels() > kMaxAreaPixels || recording_.area.pixels() > kMaxAreaPixels) {
    recording_.areaKnown = false;
  }
}

void MacroReplay::keep(std::string_view commands, Recorded entry, const Recording& recording) {
  // Entries refer to families by index, so both are cleared together. contents_ keeps counting, so
  // no id is used twice.
  if (recordedCount_ >= kMaxRecorded) {
    recorded_.clear();
    families_.clear();
    recordedCount_ = 0;
  }
  if (recording.jumped) entry.family = familyFor(recording.jumpX, recording.jumpY);
  if (entry.family >= 0 && entry.areaKnown && !entry.area.empty()) {
    // A family area that grows takes new pictures: what it knew was smaller.
    Family& family = families_[static_cast<std::size_t>(entry.family)];
    // Other entries of the family drop their smaller pictures in areaFor at their next replay.
    if (!family.area.contains(entry.area)) {
      family.area.add(entry.area);
      family.known.reset();
      family.recent.clear();
    }
  }
  auto found = recorded_.find(commands);
  if (found == recorded_.end()) found = recorded_.emplace(std::string(commands), 0).first;
  found->second.push_back(std::move(entry));
  ++recordedCount_;
}

}  // namespace zok
