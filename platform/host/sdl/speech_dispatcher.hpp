#pragma once
// The desktop's speech service (speech-dispatcher, which screen readers
// use) as the voice of the native program. Its client library is loaded
// only when the voice is opened, so that a run without speech needs neither
// the library nor the service.
#include <memory>

#include "platform/speech_output.hpp"

namespace zok {

// A voice speaking German through speech-dispatcher (the service is started
// when the library's settings let it), or nullptr after one message on
// standard error saying why there is none.
std::unique_ptr<SpeechOutput> openSpeechDispatcher();

}  // namespace zok
