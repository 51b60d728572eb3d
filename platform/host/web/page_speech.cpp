/*
 * Passes announcements to the page script: the live region sends the text with the host's time,
 * the voice sends its kind and whether it replaces stale speech.
 */
#include "platform/host/web/page_speech.hpp"

#include <emscripten.h>

// UTF8ToString copies the text into a JavaScript string, so the pointer need only last for the
// call.
EM_JS(void, zokFollowSpeech, (const char* text, double at),
      { Module.zokPage.speech.follow(UTF8ToString(text), at); });
// The page treats replaces (0 or 1) as true or false.
EM_JS(void, zokSpeak, (const char* text, int kind, int replaces),
      { Module.zokPage.speech.speak(UTF8ToString(text), kind, replaces); });

namespace zok {
namespace {

class PageVoice : public SpeechOutput {
 public:
  void say(SpeechKind kind, const std::string& text) override {
    zokSpeak(text.c_str(), static_cast<int>(kind), replacesStale(kind) ? 1 : 0);
  }
};

}  // namespace

void PageLiveRegion::say(SpeechKind /*kind*/, const std::string& text) {
  zokFollowSpeech(text.c_str(), host_.now());
}

std::unique_ptr<SpeechOutput> openPageVoice() {
  return std::make_unique<PageVoice>();
}

}  // namespace zok
