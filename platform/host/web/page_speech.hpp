#pragma once
// The announcements in the browser: the live region beside the canvas
// (role "status"), which screen readers read aloud and which follows every
// announcement, and the browser's own speech (the Web Speech API) as the
// voice while speech is on.
#include <memory>

#include "platform/host/host.hpp"

namespace zok {

class PageLiveRegion : public SpeechOutput {
 public:
  explicit PageLiveRegion(Host& host) : host_(host) {}
  void say(SpeechKind kind, const std::string& text) override;

 private:
  Host& host_;
};

// The browser's speech; the page says nothing where the browser has none.
std::unique_ptr<SpeechOutput> openPageVoice();

}  // namespace zok
