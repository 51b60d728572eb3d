#pragma once
// A host that replays a recording: it gives the game, step by step, what the
// recorded session's host gave it (clock readings, keys, the pointer and its
// buttons, the date, a closed window), and shows and plays through the host
// underneath. Headless, that host's virtual clock is moved to every reading;
// in a window (a demo), the readings are waited for on the real clock, so the
// session plays at its own pace, and a key or a click there ends the replay.
#include <optional>
#include <string>

#include "platform/host/forwarding_host.hpp"
#include "platform/host/recording.hpp"

namespace zok {

struct ReplayHostOptions {
  // Watches the inner host's own input: a key, a click or a closed window
  // ends the replay.
  bool stopOnInput = false;
};

class ReplayHost : public ForwardingHost {
 public:
  ReplayHost(Host& inner, Recording recording, ReplayHostOptions options = {});

  double now() override;
  double startTimeOfDay() const override { return recording_.startTimeOfDay; }
  std::optional<std::string> fixedDate() const override { return date_; }
  void poll() override;
  void sleepUntil(double t) override;
  bool quitRequested() const override { return quit_; }
  KeyQueue& keys() override { return keys_; }
  // At the step's clock reading, as the recorded session stopped it.
  void stopSound() override;
  void showFatalError(const std::string& report) override;
  // A replay's input is the recording's; nobody else's is taken.
  void setInputDriver(InputDriver* /*driver*/) override {}

  // Why the replay could not go on as recorded (where the recording ran out,
  // or a reading out of order), once it happened.
  const std::optional<std::string>& failure() const { return failure_; }
  // After the program has ended: a failure too if the replay ended before
  // the recording did.
  void checkEnded();
  // The user ended the demo.
  bool stoppedByInput() const { return stoppedByInput_; }
  // The report the replayed run ended with, if any.
  const std::optional<std::string>& report() const { return report_; }
  const Recording& recording() const { return recording_; }

 private:
  void nextStep(double expected);
  void applyStep(const RecordedStep& step);
  // Brings the inner host's clock to the reading; watches its input.
  void followOnInner();
  void fail(std::string reason);

  Recording recording_;
  ReplayHostOptions options_;
  KeyQueue keys_;
  std::string date_;
  std::uint64_t step_ = 0;
  std::size_t nextRecorded_ = 0;  // the first recorded step not yet applied
  std::optional<double> stepReading_;
  int stepLine_ = 0;
  double expected_ = 0;
  double reading_ = 0;
  bool readSinceStep_ = false;
  bool quit_ = false;
  bool stoppedByInput_ = false;
  std::optional<std::string> failure_;
  std::optional<std::string> report_;
};

}  // namespace zok
