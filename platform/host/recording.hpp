#pragma once
// A recorded session in its plain text form: the start time of day and
// date, then one line per step of the game's dealings with its host (a step
// is the start or the return of a poll or a wait) holding what that step
// brought the game (keys, the pointer, its buttons, a closed window) and the
// clock reading the game took after it. Readings that the step's kind
// foretells (a poll moves the clock on by a millisecond, a wait to its end)
// are left out, and so are steps that brought nothing: ".N" stands for N of
// them. The README describes the lines.
//
// Beside the steps, a recording keeps drive C: as the session found it: the
// bytes of each of the user's files the session looked for (or that it was
// not there) and the size and digest of each data file of the game's it
// read, so that a replay needs no more of the machine than the same data.
// Its header also keeps the choices the session was started with (the
// language, the quick start, speech), as they were resolved.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/catalog.hpp"

namespace zok {

inline constexpr int kRecordingVersion = 3;
// The clock reading a poll is expected to give: the one before and this.
inline constexpr double kRecordedPollSeconds = 0.001;

// The clock after a poll or after a wait until `t`, as a step is expected
// to leave it when the recording says nothing.
inline double expectedAfterPoll(double seconds) {
  return seconds + kRecordedPollSeconds;
}
inline double expectedAfterWait(double seconds, double t) {
  return seconds < t ? t : seconds;
}

struct PointerAt {
  int x = 0, y = 0;
  bool operator==(const PointerAt&) const = default;
};

// What one step brought; a step with nothing in it is not kept.
struct RecordedStep {
  std::uint64_t step = 0;  // 0: before the first poll or wait
  int line = 0;            // its line in the file
  // The first clock reading after the step, where it is not the expected one.
  std::optional<double> reading;
  std::vector<std::string> keys;  // in the order they arrived
  std::optional<PointerAt> pointer;
  std::optional<int> buttons;
  std::optional<std::string> date;  // the date from this step on, "MM-DD-YYYY"
  bool quit = false;

  bool empty() const { return !reading && keys.empty() && !pointer && !buttons && !date && !quit; }
};

// A file of drive C: a recording may speak of, by the name the game opens it
// by: a file of the user's (kept whole) or a data file of the game's (kept
// as its size and digest). Recordings name no other.
struct KnownFile {
  std::string_view dosPath;
  bool userFile = false;
};

// A file of drive C: as the session first looked for it.
struct RecordedFile {
  std::string dosPath;  // one of the known files' names
  bool userFile = false;
  bool present = false;
  std::string bytes;       // a user file's contents
  std::uint64_t size = 0;  // its size in bytes
  std::string sha256;      // a data file's digest (sha256Hex)
  int line = 0;            // its line in the file
};

// The choices a session started with that shape what it shows and does, as
// the session resolved them (from the command line or the page's address,
// the saved language, the locale for "auto"): a replay takes them from the
// recording and from nowhere else.
struct SessionChoices {
  Language language = Language::German;
  // The language choice given ("de", "en" or "auto"), which the session
  // saved for later runs; empty: none was given.
  std::string languageGiven;
  bool quickStart = false;  // straight to the name entry
  bool speech = false;      // speech on from the start
  bool operator==(const SessionChoices&) const = default;
};

struct Recording {
  double startTimeOfDay = 0;
  std::string date;
  SessionChoices choices;
  std::vector<RecordedFile> files;  // in the order they were first looked for
  std::vector<RecordedStep> steps;  // in order, only those with something in them
  std::uint64_t stepCount = 0;      // every step recorded, the start included
  int endLine = 0;                  // the line of "end"
  // The run-time error report the session ended with, if any.
  std::optional<std::string> report;
};

struct RecordingParseResult {
  Recording recording;
  std::string error;  // "line N: ..." when the file is refused
};

// Reads a whole recording; a damaged one (a cut line, another version, an
// unknown word or choice, a reading out of order, no end, a file not among
// the known ones, bytes that are not its size) is refused with its line.
RecordingParseResult parseRecording(std::istream& in, std::span<const KnownFile> knownFiles);

// A clock reading as a recording writes it after the previous one written:
// "+D" microseconds when that gives the reading exactly, else "~SECONDS"
// after it or "=SECONDS" from the start, with the fewest digits that give it
// back exactly.
std::string readingToken(double previous, double reading);

// Writes a recording as the session goes: the header, then step after step.
class RecordingWriter {
 public:
  RecordingWriter(std::ostream& out, double startTimeOfDay, const std::string& date,
                  const SessionChoices& choices = {});
  // The step is complete: written, or counted among the empty ones.
  void writeStep(const RecordedStep& step);
  // The run-time error report the session ends with.
  void writeReport(const std::string& report);
  // A file as the session first found it (its lines come before the next
  // step's).
  void writeFile(const RecordedFile& file);
  // The end line; nothing is written after it.
  void finish();
  // Writes out what is buffered (empty steps are counted until the next line).
  void flush();
  // The lines finish() would write after the step given as the last one,
  // without writing them: a recording of the session as far as it has gone.
  std::string endingWith(const RecordedStep& last) const;

 private:
  std::string emptyStepsLine() const;
  std::string stepLine(const RecordedStep& step) const;
  void writeEmptySteps();

  std::ostream& out_;
  double lastReading_ = 0;
  std::uint64_t emptySteps_ = 0;
  bool finished_ = false;
};

}  // namespace zok
