#pragma once
// What the web host needs from the page it runs in. The browser's page
// (browser_page.hpp) implements it with Emscripten's HTML5 and Web Audio
// interfaces; tests implement it with a clock of their own.
#include <cstdint>
#include <span>
#include <string>

#include "platform/host/host.hpp"
#include "platform/host/picture_changes.hpp"

namespace zok {

class WebPage {
 public:
  virtual ~WebPage() = default;

  // The page's clock in seconds, monotonic.
  virtual double realSeconds() = 0;
  // Gives the browser its turn (events, drawing, sound) and comes back after
  // about that many seconds, or sooner once the page has handed the host
  // input, was hidden or shown, or has drawn a picture at its frame; 0 comes
  // back as soon as the browser is done with what was waiting. The game's
  // call stack is kept meanwhile.
  virtual void yieldFor(double seconds) = 0;

  // Shows a picture of 640 x 480 RGBA pixels: at once, or at the browser's
  // next animation frame. Only the rectangles `changed` differ from the
  // pictures handed over before; they are drawn, also those of a picture
  // still waiting for its frame. The pixels stay valid and unchanged until
  // shown.
  virtual void show(const std::uint32_t* rgba, std::span<const PixelRect> changed, bool atOnce) = 0;
  // True while a picture handed over waits for its animation frame.
  virtual bool framePending() = 0;
  // True while nobody can see the page (its tab is behind another, or its
  // window minimised): the browser draws nothing then.
  virtual bool hidden() = 0;

  // Sound, as the host receives it (host seconds); the page plays it once the
  // browser allows sound, and drops it until then.
  virtual void queueTone(double frequencyHz, double startSeconds, double durationSeconds,
                         double nowSeconds) = 0;
  virtual void stopSound() = 0;

  // Saves drive C:'s files into the browser's persistent storage.
  virtual void saveFiles() = 0;
  // Shows the program's run-time error report beside the picture.
  virtual void showFatalError(const std::string& report) = 0;

  // The keys the game reads now, for the page's touch buttons.
  virtual void offerAnswers(const OfferedAnswers& answers) = 0;

  // Test mode: the host waits at a point of its virtual time for the page to
  // let it run on (held), or runs on again.
  virtual void holdChanged(bool held, double atSeconds) = 0;
};

}  // namespace zok
