#pragma once
// A host that stands in front of another and passes everything on to it; the
// hosts that record or replay a session change only what they must.
#include "platform/host/host.hpp"

namespace zok {

class ForwardingHost : public Host {
 public:
  explicit ForwardingHost(Host& inner) : inner_(inner) {}

  double now() override { return inner_.now(); }
  double startTimeOfDay() const override { return inner_.startTimeOfDay(); }
  std::optional<std::string> fixedDate() const override { return inner_.fixedDate(); }
  void poll() override { inner_.poll(); }
  void sleepUntil(double t) override { inner_.sleepUntil(t); }
  bool quitRequested() const override { return inner_.quitRequested(); }
  Framebuffer& framebuffer() override { return inner_.framebuffer(); }
  PointerDevice& pointer() override { return inner_.pointer(); }
  void warpPointer(int x, int y) override { inner_.warpPointer(x, y); }
  KeyQueue& keys() override { return inner_.keys(); }
  void queueTone(double frequencyHz, double startSeconds, double durationSeconds) override {
    inner_.queueTone(frequencyHz, startSeconds, durationSeconds);
  }
  void stopSound() override { inner_.stopSound(); }
  void filesChanged() override { inner_.filesChanged(); }
  void showFatalError(const std::string& report) override { inner_.showFatalError(report); }
  void setInputDriver(InputDriver* driver) override { inner_.setInputDriver(driver); }

 protected:
  Host& inner() { return inner_; }
  const Host& inner() const { return inner_; }

 private:
  Host& inner_;
};

}  // namespace zok
