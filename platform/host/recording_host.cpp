#include "platform/host/recording_host.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/clock.hpp"
#include "platform/sha256.hpp"

namespace zok {
namespace {

// The file is written out at most this often (host seconds), so that a
// session that breaks off keeps nearly all of it at little cost.
constexpr double kFlushSeconds = 1.0;

std::string dateOf(const Host& host) {
  return host.fixedDate().value_or(machineDate());
}

// The whole file, or nothing when it cannot be read (as the game, which
// would not read it either).
std::optional<std::string> contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

RecordingHost::RecordingHost(Host& inner, std::ostream& out, const RecordingHostOptions& options)
    : ForwardingHost(inner),
      options_(options),
      writer_(out, inner.startTimeOfDay(), dateOf(inner), options.choices),
      lastDate_(dateOf(inner)) {}

RecordingHost::~RecordingHost() {
  finish();
}

double RecordingHost::now() {
  // The inner host hears of every reading: the window's sleeps depend on
  // whether the game has seen the latest clock change.
  const double live = inner().now();
  if (readSinceStep_) return reading_;
  double reading = live;
  if (options_.wholeMicroseconds) reading = std::ceil(live * 1e6) / 1e6;
  reading_ = std::max(reading, reading_);
  readSinceStep_ = true;
  if (reading_ != expected_) step_.reading = reading_;
  expected_ = reading_;
  return reading_;
}

std::optional<std::string> RecordingHost::fixedDate() const {
  std::string date = dateOf(inner());
  if (date != lastDate_) step_.date = lastDate_ = date;
  return date;
}

RecordingHost::Seen RecordingHost::seen() {
  const PointerDevice& device = inner().pointer();
  return {
      inner().keys().size(), {device.x(), device.y()}, device.buttons(), inner().quitRequested()};
}

RecordingHost::Seen RecordingHost::beginStep() {
  writer_.writeStep(step_);
  step_ = {};
  readSinceStep_ = false;
  if (reading_ - lastFlushAt_ >= kFlushSeconds) {
    writer_.flush();
    lastFlushAt_ = reading_;
  }
  return seen();
}

void RecordingHost::endStep(const Seen& before, double expected) {
  expected_ = expected;
  const Seen after = seen();
  // Keys are only added at the back while the host polls or waits.
  const KeyQueue& keys = inner().keys();
  if (after.keys > before.keys) {
    auto key = keys.begin();
    std::advance(key, before.keys);
    for (; key != keys.end(); ++key) step_.keys.push_back(*key);
  }
  if (!(after.pointer == before.pointer)) step_.pointer = after.pointer;
  if (after.buttons != before.buttons) step_.buttons = after.buttons;
  step_.quit = after.quit && !before.quit;
}

void RecordingHost::poll() {
  const Seen before = beginStep();
  inner().poll();
  endStep(before, expectedAfterPoll(expected_));
}

void RecordingHost::sleepUntil(double t) {
  const Seen before = beginStep();
  inner().sleepUntil(t);
  endStep(before, expectedAfterWait(expected_, t));
}

void RecordingHost::showFatalError(const std::string& report) {
  writer_.writeReport(report);
  ForwardingHost::showFatalError(report);
}

std::string RecordingHost::endingHere() const {
  RecordedStep last = step_;
  last.quit = true;
  return writer_.endingWith(last);
}

void RecordingHost::lookingFor(const DriveC& drive, std::string_view dosPath) {
  const auto known = std::find_if(options_.knownFiles.begin(), options_.knownFiles.end(),
                                  [dosPath](const KnownFile& k) { return k.dosPath == dosPath; });
  // Seen first: the lookup below comes here again.
  if (known == options_.knownFiles.end() || !filesSeen_.emplace(dosPath).second) return;
  RecordedFile file;
  file.dosPath = std::string(dosPath);
  file.userFile = known->userFile;
  const auto path = drive.findForReading(dosPath);
  std::optional<std::string> bytes = path ? contentsOf(*path) : std::nullopt;
  if (bytes) {
    file.present = true;
    file.size = bytes->size();
    if (file.userFile) {
      file.bytes = std::move(*bytes);
    } else {
      file.sha256 = sha256Hex(*bytes);
    }
  }
  writer_.writeFile(file);
}

void RecordingHost::finish() {
  writer_.writeStep(step_);
  step_ = {};
  writer_.finish();
}

}  // namespace zok
