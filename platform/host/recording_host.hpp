#pragma once
// A host that records: it stands between the game and the host it runs on,
// passes everything through, and writes down what the game took from that
// host (clock readings, keys, the pointer and its buttons, the date, a closed
// window) step by step, so that a replaying host can give the game the same
// again. Someone in the user's seat (the built-in player) acts on the host
// underneath, as a user does, and only what the game took of it is kept.
// As the witness of the session's drive C:, it keeps each known file the
// first time the game looks for it.
#include <iosfwd>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "platform/files.hpp"
#include "platform/host/forwarding_host.hpp"
#include "platform/host/recording.hpp"

namespace zok {

struct RecordingHostOptions {
  // The window's readings are cut to whole microseconds (rounded up), which
  // the file holds in a few digits; a virtual clock's are kept as they are.
  bool wholeMicroseconds = false;
  // The files of drive C: kept as the session finds them; other names are
  // not kept.
  std::span<const KnownFile> knownFiles;
  // The session's choices, as resolved, for the header.
  SessionChoices choices;
};

class RecordingHost : public ForwardingHost, public DriveWitness {
 public:
  RecordingHost(Host& inner, std::ostream& out, const RecordingHostOptions& options = {});
  ~RecordingHost() override;
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  // The first reading after each poll or wait is the inner host's; later
  // ones until the next poll or wait give the same again (as a virtual clock
  // does), so that one reading a step is all the file needs.
  double now() override;
  // The inner host's date, or the machine's: a replay needs it either way.
  std::optional<std::string> fixedDate() const override;
  void poll() override;
  void sleepUntil(double t) override;
  // The report is kept in the recording too.
  void showFatalError(const std::string& report) override;

  // The first time a known file is looked for: its bytes (a user file) or
  // its size and digest (a data file), or that it is not there.
  void lookingFor(const DriveC& drive, std::string_view dosPath) override;

  // Writes the last step and the end line; nothing is recorded after it.
  void finish();
  // What finish() would write if the window were closed at this step: the
  // ending of a recording of the session so far.
  std::string endingHere() const;

 private:
  struct Seen {
    std::size_t keys = 0;
    PointerAt pointer;
    int buttons = 0;
    bool quit = false;
  };

  Seen seen();
  // Before the inner host's poll or wait: the step so far is complete.
  Seen beginStep();
  // After it: what it brought.
  void endStep(const Seen& before, double expected);

  RecordingHostOptions options_;
  RecordingWriter writer_;
  mutable RecordedStep step_;  // the date read is noted in it
  double expected_ = 0;        // the reading the step's kind foretells
  double reading_ = 0;
  bool readSinceStep_ = false;
  mutable std::string lastDate_;
  double lastFlushAt_ = 0;
  std::set<std::string, std::less<>> filesSeen_;
};

}  // namespace zok
