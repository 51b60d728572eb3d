#pragma once
// A headless run's speech log: every announcement as one line, the host
// time in seconds (virtual) and the text, so that what is said and when can
// be checked and read:
//   42.511 Runde 1. 93 Karten auf dem Stapel.
#include <ostream>

#include "platform/host/host.hpp"

namespace zok {

class SpeechLog : public SpeechOutput {
 public:
  SpeechLog(std::ostream& out, Host& host) : out_(out), host_(host) {}
  void say(SpeechKind kind, const std::string& text) override;

 private:
  std::ostream& out_;
  Host& host_;
};

}  // namespace zok
