#pragma once
// What the platform services need from the machine they run on. Three hosts
// implement it: a window (SDL), a web page, and a headless one on a virtual
// clock. No game code sees this interface; it talks to the platform services
// only.
//
// Departure: the DOS machine (VGA, mouse driver, PC speaker, BIOS clock) is
// not there; a host carries out what its services did, with the same results
// the game relies on.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/catalog.hpp"
#include "platform/framebuffer.hpp"
#include "platform/key_queue.hpp"
#include "platform/pointer_device.hpp"
#include "platform/speech_output.hpp"

namespace zok {

class Host;

// F2: speech on and off. The host answers it itself, so the game never reads it.
inline const std::string kSpeechToggleKey{'\0', '\x3c'};
// How a screen is answered: by one of the keys its question names (Choice),
// by typed text that the named key ends (Text), by any key or a mouse button
// (AnyKey); None while no key is read.
enum class AnswerKind : std::uint8_t { None, Choice, Text, AnyKey };

// The keys a screen reads from now on, as the game reads them (one
// code-page-437 character, "\x1b" for Escape, "\r" for Enter), in the order
// its question names them, and the language the question is in.
struct OfferedAnswers {
  AnswerKind kind = AnswerKind::None;
  std::vector<std::string> keys;
  Language language = Language::German;

  bool operator==(const OfferedAnswers&) const = default;
};

// Someone in the user's place: the host lets it act at every poll and after
// every wait, and it gives its input through the host (the pointer, its
// buttons, typed keys) exactly as a user's input arrives, never otherwise.
class InputDriver {
 public:
  virtual ~InputDriver() = default;
  virtual void drive(Host& host) = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // Seconds since the host started, monotonic (real or virtual).
  virtual double now() = 0;
  // Time of day, in seconds since midnight, at which now() was 0.
  virtual double startTimeOfDay() const = 0;
  // A date ("MM-DD-YYYY") that stands in for the machine's, or nothing.
  virtual std::optional<std::string> fixedDate() const { return std::nullopt; }

  // One step of a polling loop: take in pending input and show the picture
  // when due. The window host sleeps a little so that a loop of polls costs
  // almost no CPU; the virtual host advances its clock by a fixed step.
  virtual void poll() = 0;
  // A poll for a loop that only takes what is there and goes on (the discard
  // of waiting keys): input is taken in and the picture shown as by poll(),
  // but a host that sleeps between polls does not sleep; the virtual host
  // steps its clock as for any poll.
  virtual void pollWithoutWait() { poll(); }
  // Waits until now() >= t; returns earlier when a key arrives.
  virtual void sleepUntil(double t) = 0;
  // True once the user closed the window or the script has run out.
  virtual bool quitRequested() const = 0;

  // The picture the game draws into; the host shows it with the pointer above.
  virtual Framebuffer& framebuffer() = 0;
  // The pointing device; positions are in screen pixels.
  virtual PointerDevice& pointer() = 0;
  // Moves the pointer as the driver's set-position call does; the window host
  // moves the system pointer along so that both agree.
  virtual void warpPointer(int x, int y) { pointer().moveTo(x, y); }
  // Keys typed and not yet read: one code-page-437 character, or "\0" + scan code.
  virtual KeyQueue& keys() = 0;

  // Sound: a tone of frequencyHz (0 = silence) that starts at host time
  // startSeconds and lasts durationSeconds. Tones are handed over in order.
  virtual void queueTone(double frequencyHz, double startSeconds, double durationSeconds) = 0;
  // Silences the current tone and drops every queued one.
  virtual void stopSound() = 0;

  // Files on drive C: were written or appended to. A host that keeps them in
  // storage of its own (the web page's) saves them now; the others have
  // nothing to do, the files are on disk already.
  virtual void filesChanged() {}
  // The program is about to end with this run-time error report; a host with
  // room beside the picture (the web page) shows it there too.
  virtual void showFatalError(const std::string& /*report*/) {}
  // The screen starts reading these answers (kind None: it stopped reading
  // keys). A host may offer them another way (the web page's touch buttons);
  // nothing changes on screen, and the others ignore it.
  virtual void offerAnswers(const OfferedAnswers& /*answers*/) {}

  // The driver acts from now on (nullptr: nobody); the host does not own it.
  // A host that stands in front of another passes it on.
  virtual void setInputDriver(InputDriver* driver) { driver_ = driver; }

  // Who hears every announcement, whether speech is on or not (the web
  // page's live region, a headless run's speech log); nullptr for nobody.
  // The host does not own it.
  SpeechOutput* speechFollower() const { return follower_; }
  void setSpeechFollower(SpeechOutput* follower) { follower_ = follower; }
  // What the speech toggle key does (nothing when empty).
  void setSpeechToggle(std::function<void()> toggle) { speechToggle_ = std::move(toggle); }

 protected:
  // A key the user typed: true when it was the speech toggle and has been
  // answered; every other key is the game's.
  bool tookSpeechToggle(const std::string& key) {
    if (key != kSpeechToggleKey || !speechToggle_) return false;
    speechToggle_();
    return true;
  }
  // The same for keys already waiting (a page hands its keys over in a batch).
  void takeSpeechToggles(KeyQueue& keys) {
    if (!speechToggle_) return;
    while (
        !keys.takeFirst([](const std::string& key) { return key == kSpeechToggleKey; }).empty()) {
      speechToggle_();
    }
  }

  // Hosts call this at every poll and after every wait step.
  void letDriverAct() {
    if (driver_ != nullptr) driver_->drive(*this);
  }

 private:
  InputDriver* driver_ = nullptr;
  SpeechOutput* follower_ = nullptr;
  std::function<void()> speechToggle_;
};

}  // namespace zok
