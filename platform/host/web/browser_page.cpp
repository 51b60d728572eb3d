#include "platform/host/web/browser_page.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/host/pointer_sprite.hpp"
#include "platform/host/web/web_keys.hpp"
#include "platform/host/web/web_view.hpp"

// The page script's side (page.js, Module.zokPage); every function here is a
// one-line call into it.
EM_JS(char*, zokAddressQuery, (), { return Module.zokPage.textForProgram(location.search); });
EM_ASYNC_JS(void, zokYieldFor, (double ms), { await Module.zokPage.turn(ms); });
EM_JS(void, zokShow, (const void* rgba, const int* rects, int count, int atOnce),
      { Module.zokPage.show(rgba, rects, count, atOnce); });
EM_JS(int, zokFramePending, (), { return Module.zokPage.framePending() ? 1 : 0; });
EM_JS(int, zokHidden, (), { return Module.zokPage.hidden() ? 1 : 0; });
EM_JS(void, zokWake, (), { Module.zokPage.wake(); });
EM_JS(void, zokCanvasRect, (double* rect), { Module.zokPage.canvasRect(rect); });
EM_JS(void, zokViewSize, (double* size), { Module.zokPage.viewSize(size); });
EM_JS(void, zokSaveFiles, (), { Module.zokPage.files.save(); });
EM_JS(void, zokShowMessage, (const char* text, int fatal),
      { Module.zokPage.message(UTF8ToString(text), fatal); });
EM_JS(void, zokHoldChanged, (int held, double at), { Module.zokPage.test.holdChanged(held, at); });
EM_JS(void, zokAttach, (void* page, int virtualTime),
      { Module.zokPage.attach(page, virtualTime); });
EM_JS(void, zokEnded, (int status), { Module.zokPage.ended(status); });
EM_JS(void, zokLayout, (double cssWidth, double cssHeight, int panelBeside),
      { Module.zokPage.layout(cssWidth, cssHeight, panelBeside); });
EM_JS(void, zokTouchTimer, (double ms), { Module.zokPage.touchTimer(ms); });
EM_JS(void, zokOfferAnswers, (const char* kind, const char* keys, const char* language), {
  Module.zokPage.offerAnswers(UTF8ToString(kind), UTF8ToString(keys), UTF8ToString(language));
});

namespace zok {
namespace {

constexpr const char* kCanvas = "#canvas";

int buttonBit(unsigned short button) {
  switch (button) {
    case 0:
      return 1;
    case 1:
      return 4;  // the middle button
    case 2:
      return 2;
    default:
      return 0;
  }
}

// A client position (CSS pixels from the view's top left) as a picture pixel.
PicturePoint pictureFromClient(double clientX, double clientY) {
  double rect[4];  // left, top, width, height
  zokCanvasRect(rect);
  return pictureFromCanvas(clientX - rect[0], clientY - rect[1], rect[2], rect[3]);
}

}  // namespace

BrowserPage::BrowserPage()
    : audio_(std::make_unique<BrowserAudio>(emscripten_get_now() / 1000)),
      touch_([this](PageEvent event) { push(std::move(event)); }) {
  fitToPage();
  // The picture keeps fitting the page after the program has ended too; the
  // handler needs no page object.
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, &onResize);
}

BrowserPage::~BrowserPage() {
  listen(false);
}

std::string BrowserPage::addressQuery() const {
  char* text = zokAddressQuery();
  std::string query(text);
  std::free(text);
  return query;
}

void BrowserPage::attach(WebHost& host, const DriveC& drive) {
  host_ = &host;
  drive_ = &drive;
  listen(true);
  zokAttach(this, host.virtualTime() ? 1 : 0);
}

void BrowserPage::programEnded(int status) {
  listen(false);
  host_ = nullptr;
  drive_ = nullptr;
  zokEnded(status);
}

void BrowserPage::listen(bool on) {
  void* self = on ? this : nullptr;
  const auto window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, self, true, on ? &onKeyDown : nullptr);
  // A press counts on the picture only; moves and releases wherever they are,
  // so that a drag off the picture keeps the pointer at its edge and still
  // lets the button go.
  emscripten_set_mousedown_callback(kCanvas, self, true, on ? &onMouse : nullptr);
  emscripten_set_mousemove_callback(window, self, true, on ? &onMouse : nullptr);
  emscripten_set_mouseup_callback(window, self, true, on ? &onMouse : nullptr);
  emscripten_set_touchstart_callback(kCanvas, self, true, on ? &onTouch : nullptr);
  emscripten_set_touchmove_callback(kCanvas, self, true, on ? &onTouch : nullptr);
  emscripten_set_touchend_callback(kCanvas, self, true, on ? &onTouch : nullptr);
  emscripten_set_touchcancel_callback(kCanvas, self, true, on ? &onTouch : nullptr);
}

// The host's turn ends: it takes the input in at once.
void BrowserPage::push(PageEvent event) {
  if (!host_) return;
  host_->input().push(std::move(event));
  zokWake();
}

EM_BOOL BrowserPage::onKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
  PageKey press{event->key, event->ctrlKey != 0, event->altKey != 0, event->metaKey != 0};
  std::string key = keyForPage(press);
  if (key.empty()) return EM_FALSE;
  static_cast<BrowserPage*>(self)->push(PageEvent::typed(std::move(key)));
  // Keep Backspace from leaving the page and the cursor keys from scrolling.
  return browserKeepsKey(event->key) ? EM_FALSE : EM_TRUE;
}

EM_BOOL BrowserPage::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& page = *static_cast<BrowserPage*>(self);
  const PicturePoint at = pictureFromClient(event->clientX, event->clientY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      page.push(PageEvent::press(at.x, at.y, buttonBit(event->button)));
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      page.push(PageEvent::release(at.x, at.y, buttonBit(event->button)));
      return EM_FALSE;
    default:
      page.push(PageEvent::move(at.x, at.y));
      return EM_FALSE;
  }
}

// Touches go through the gesture, which makes clicks, drags and right clicks
// of them.
EM_BOOL BrowserPage::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& page = *static_cast<BrowserPage*>(self);
  const double seconds = page.realSeconds();
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& point = event->touches[i];
    if (!point.isChanged) continue;
    const TouchGesture::Touch touch{point.identifier, double(point.clientX), double(point.clientY),
                                    pictureFromClient(point.clientX, point.clientY)};
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        page.touch_.start(touch, seconds);
        zokTouchTimer(TouchGesture::kLongPressSeconds * 1000);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        page.touch_.move(touch);
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        page.touch_.end(touch);
        break;
      default:
        page.touch_.cancel(touch);
    }
  }
  // No emulated mouse events after it, no scrolling or zooming of the page.
  return EM_TRUE;
}

void BrowserPage::touchTick() {
  touch_.tick(realSeconds());
}

void BrowserPage::typeKey(const std::string& pageKey) {
  std::string key = keyForPage(PageKey{pageKey});
  if (!key.empty()) push(PageEvent::typed(std::move(key)));
}

EM_BOOL BrowserPage::onResize(int, const EmscriptenUiEvent*, void*) {
  fitToPage();
  return EM_FALSE;
}

void BrowserPage::fitToPage() {
  double view[2];
  zokViewSize(view);
  const CanvasSize size = fitCanvas(view[0], view[1], emscripten_get_device_pixel_ratio());
  zokLayout(size.cssWidth, size.cssHeight, size.panelBeside ? 1 : 0);
}

double BrowserPage::realSeconds() {
  return emscripten_get_now() / 1000;
}

void BrowserPage::yieldFor(double seconds) {
  zokYieldFor(seconds * 1000);
}

// The rectangles go as four numbers each: x, y, width, height.
static_assert(sizeof(PixelRect) == 4 * sizeof(int));

void BrowserPage::show(const std::uint32_t* rgba, std::span<const PixelRect> changed, bool atOnce) {
  zokShow(rgba, reinterpret_cast<const int*>(changed.data()), static_cast<int>(changed.size()),
          atOnce ? 1 : 0);
}

bool BrowserPage::hidden() {
  return zokHidden() != 0;
}

bool BrowserPage::framePending() {
  return zokFramePending() != 0;
}

void BrowserPage::queueTone(double frequencyHz, double startSeconds, double durationSeconds,
                            double nowSeconds) {
  audio_->queueTone(frequencyHz, startSeconds, durationSeconds, nowSeconds);
}

void BrowserPage::stopSound() {
  audio_->stop();
}

void BrowserPage::saveFiles() {
  zokSaveFiles();
}

void BrowserPage::showFatalError(const std::string& report) {
  zokShowMessage(report.c_str(), 1);
}

void BrowserPage::offerAnswers(const OfferedAnswers& answers) {
  static constexpr const char* kKinds[] = {"none", "choice", "text", "any"};
  // The page's key names, one a line.
  std::string keys;
  for (const std::string& key : answers.keys) keys += pageKeyFor(key) + "\n";
  zokOfferAnswers(kKinds[static_cast<int>(answers.kind)], keys.c_str(),
                  std::string(languageName(answers.language)).c_str());
}

void BrowserPage::holdChanged(bool held, double atSeconds) {
  zokHoldChanged(held ? 1 : 0, atSeconds);
}

bool BrowserPage::readFile(const std::string& dosPath, std::string& bytes) const {
  if (!drive_) return false;
  const auto path = drive_->findForReading(dosPath);
  if (!path) return false;
  std::ifstream in(*path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return static_cast<bool>(in) || in.eof();
}

}  // namespace zok

namespace {

// JSON has no infinity: a horizon that lets the host run on freely is null.
std::string jsonNumber(double value) {
  return std::isfinite(value) ? std::to_string(value) : "null";
}

// A text for the page script, which frees it.
char* copyForPage(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  std::copy(text.c_str(), text.c_str() + text.size() + 1, copy);
  return copy;
}

}  // namespace

// The test mode's page functions (window.zokTest in page.js) call these with
// the page handed over by zokAttach.
extern "C" {

EMSCRIPTEN_KEEPALIVE void zok_web_run_until(zok::BrowserPage* page, double seconds) {
  if (page && page->host()) page->host()->runUntil(seconds);
}

EMSCRIPTEN_KEEPALIVE void zok_web_touch_tick(zok::BrowserPage* page) {
  if (page) page->touchTick();
}

// A key from the page's own buttons or its text field, named as a keyboard
// event names it ("j", "Escape", "Enter").
EMSCRIPTEN_KEEPALIVE void zok_web_type_key(zok::BrowserPage* page, const char* key) {
  if (page) page->typeKey(key);
}

EMSCRIPTEN_KEEPALIVE void zok_web_take_input(zok::BrowserPage* page) {
  if (page && page->host()) page->host()->takeInputWhileHeld();
}

// The host's state as JSON: time, horizon, held, the pointer, the keys typed
// and not read yet (each as its character codes).
EMSCRIPTEN_KEEPALIVE char* zok_web_state(zok::BrowserPage* page) {
  std::string json = "{}";
  if (zok::WebHost* host = page ? page->host() : nullptr) {
    const zok::PointerDevice& p = host->pointer();
    std::string keys;
    for (const std::string& key : host->keys()) {
      std::string codes;
      for (char c : key) codes += (codes.empty() ? "" : ",") + std::to_string(c & 0xFF);
      keys += (keys.empty() ? "[" : ",[") + codes + "]";  // [a,b],[c]...
    }
    json = "{\"now\":" + std::to_string(host->now()) +
           ",\"horizon\":" + jsonNumber(host->horizon()) +
           ",\"held\":" + (host->held() ? "true" : "false") + ",\"x\":" + std::to_string(p.x()) +
           ",\"y\":" + std::to_string(p.y()) + ",\"buttons\":" + std::to_string(p.buttons()) +
           ",\"pointerShown\":" + (p.visible() ? "true" : "false") +
           ",\"frames\":" + std::to_string(host->presentedFrames()) +
           ",\"polls\":" + std::to_string(host->polls()) +
           ",\"picturesSeen\":" + std::to_string(host->picturesSeen()) +
           ",\"pointerShownAt\":" + std::to_string(host->pointerFirstShownSeconds()) +
           ",\"keys\":[" + keys + "]}";
  }
  return copyForPage(json);
}

// The picture the host would show now, pointer and all, as palette indices,
// one hex digit a pixel (as the page's picture() reads the canvas).
EMSCRIPTEN_KEEPALIVE char* zok_web_host_picture(zok::BrowserPage* page) {
  zok::WebHost* host = page ? page->host() : nullptr;
  if (!host) return copyForPage("");
  const auto composed = std::make_unique<zok::Framebuffer>();  // too big for the stack
  zok::composePicture(host->framebuffer(), host->pointer(), *composed);
  std::string digits(composed->pixels.size(), '0');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    digits[i] = "0123456789abcdef"[composed->pixels[i] & 15];
  }
  return copyForPage(digits);
}

// The file's bytes and their count, or a null pointer when there is no such
// file; the caller frees the bytes.
EMSCRIPTEN_KEEPALIVE char* zok_web_read_file(zok::BrowserPage* page, const char* dosPath,
                                             std::uint32_t* size) {
  std::string bytes;
  *size = 0;
  if (!page || !page->readFile(dosPath, bytes)) return nullptr;
  *size = static_cast<std::uint32_t>(bytes.size());
  return copyForPage(bytes);
}
}
