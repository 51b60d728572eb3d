#pragma once
// The spoken account of the game: announcements in plain sentences, heard
// by the host's follower (the web page's live region, a headless run's
// speech log) and, while speech is on, said by a voice. Nothing here waits:
// the game goes on at its own pace while a voice speaks.
#include <functional>
#include <memory>
#include <string>

#include "platform/host/host.hpp"
#include "platform/speech_output.hpp"
#include "platform/speech_texts.hpp"

namespace zok {

class Speech {
 public:
  // Opens the voice, or gives nothing after saying once why there is none.
  using VoiceOpener = std::function<std::unique_ptr<SpeechOutput>()>;

  // Answers the host's speech toggle key from now on; speaks in the language
  // the run chose (read at each announcement).
  Speech(Host& host, const Language& language);
  ~Speech();
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  void setVoiceOpener(VoiceOpener opener) { opener_ = std::move(opener); }
  // Speech aloud on or off. The voice is opened the first time it goes on;
  // when none can be opened the game goes on silently.
  void setOn(bool on);
  bool on() const { return on_; }
  // The toggle key: on or off, and says so.
  void toggle();
  // The language the announcements are made in (the run's).
  Language language() const { return language_; }

  // Whether an announcement would be heard now; callers compose one only then.
  bool heard() const { return host_.speechFollower() != nullptr || (on_ && voice_ != nullptr); }
  void say(SpeechKind kind, const std::string& text);

 private:
  Host& host_;
  VoiceOpener opener_;
  std::unique_ptr<SpeechOutput> voice_;
  bool voiceTried_ = false;
  bool on_ = false;
  const Language& language_;
};

// Says the sentence of the table with its arguments when anyone hears it.
template <typename... Texts>
void announce(Speech& speech, SpeechKind kind, Said id, const Texts&... arguments) {
  if (speech.heard()) {
    speech.say(kind, sentence(speech.language(), id, {std::string_view(arguments)...}));
  }
}

}  // namespace zok
