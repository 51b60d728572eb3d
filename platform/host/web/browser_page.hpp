#pragma once
// The browser's page for the web host, through Emscripten's HTML5 interface
// and the page script (page.js): the canvas "#canvas" scaled by a whole
// factor, the mouse, touches and keys, Web Audio, drive C:'s files in
// IndexedDB, messages beside the picture, and the test mode's page functions
// (window.zokTest).
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "platform/files.hpp"
#include "platform/host/web/browser_audio.hpp"
#include "platform/host/web/touch_gesture.hpp"
#include "platform/host/web/web_host.hpp"
#include "platform/host/web/web_page.hpp"

namespace zok {

class BrowserPage : public WebPage {
 public:
  // Where the build packs the graphics data, and the folder page.js keeps in
  // the browser's persistent storage (IndexedDB).
  static constexpr const char* kDataFolder = "/zok/data";
  static constexpr const char* kSaveFolder = "/zok/save";

  BrowserPage();
  ~BrowserPage() override;
  BrowserPage(const BrowserPage&) = delete;
  BrowserPage& operator=(const BrowserPage&) = delete;

  // The address's search part ("?clock=...").
  std::string addressQuery() const;
  // From now on the page's input goes to the host, and the test mode's page
  // functions reach the host and drive C:.
  void attach(WebHost& host, const DriveC& drive);
  // The program has ended: the page says so, and the input goes nowhere.
  void programEnded(int status);

  double realSeconds() override;
  void yieldFor(double seconds) override;
  void show(const std::uint32_t* rgba, std::span<const PixelRect> changed, bool atOnce) override;
  bool framePending() override;
  bool hidden() override;
  void queueTone(double frequencyHz, double startSeconds, double durationSeconds,
                 double nowSeconds) override;
  void stopSound() override;
  void saveFiles() override;
  void showFatalError(const std::string& report) override;
  void offerAnswers(const OfferedAnswers& answers) override;
  void holdChanged(bool held, double atSeconds) override;

  // For the test mode's page functions, while the program runs.
  WebHost* host() { return host_; }
  // The long press's timer ran out.
  void touchTick();
  // A key from the page's buttons or text field (a keyboard event's name).
  void typeKey(const std::string& pageKey);
  // The drive C: file's bytes; false when there is no such file.
  bool readFile(const std::string& dosPath, std::string& bytes) const;

 private:
  static EM_BOOL onKeyDown(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL onResize(int type, const EmscriptenUiEvent* event, void* self);
  void listen(bool on);
  static void fitToPage();
  void push(PageEvent event);

  WebHost* host_ = nullptr;
  const DriveC* drive_ = nullptr;
  std::unique_ptr<BrowserAudio> audio_;
  TouchGesture touch_;
};

}  // namespace zok
