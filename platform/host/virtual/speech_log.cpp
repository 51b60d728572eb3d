/*
 * Writes each announcement with the host clock's time and flushes it, keeping the log current.
 */
#include "platform/host/virtual/speech_log.hpp"

#include <cstdio>

namespace zok {

void SpeechLog::say(SpeechKind /*kind*/, const std::string& text) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f ", host_.now());
  out_ << time << text << '\n';
  out_.flush();
}

}  // namespace zok
