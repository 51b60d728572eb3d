/*
 * Hands each announcement to the host's follower, if there is one, whether speech is on or not,
 * and to the voice only while it is on.
 */
#include "platform/speech.hpp"

#include "platform/speech_texts.hpp"

namespace zok {

Speech::Speech(Host& host, const Language& language) : host_(host), language_(language) {
  host_.setSpeechToggle([this] { toggle(); });
}

Speech::~Speech() {
  // The callback holds this, so it must not outlive the object.
  host_.setSpeechToggle({});
}

void Speech::setOn(bool on) {
  if (on && !voiceTried_) {
    voiceTried_ = true;
    if (opener_) voice_ = opener_();
  }
  on_ = on;
}

void Speech::toggle() {
  if (on_) {
    // Said before switching off, since say() passes the voice by once on_ is false.
    say(SpeechKind::Setting, sentence(language_, Said::SpeechOff));
    setOn(false);
  } else {
    setOn(true);
    say(SpeechKind::Setting, sentence(language_, Said::SpeechOn));
  }
}

void Speech::say(SpeechKind kind, const std::string& text) {
  if (SpeechOutput* follower = host_.speechFollower()) follower->say(kind, text);
  if (on_ && voice_ != nullptr) voice_->say(kind, text);
}

}  // namespace zok
