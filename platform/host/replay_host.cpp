/*
 * Feeds a recorded session back to the game. Each poll or wait advances one step in nextStep,
 * which applies the recorded step of that number, if there is one, to the key queue, the inner
 * host's pointer, the date and the quit flag. The first now() of a step then settles its clock
 * reading and brings the inner host's clock up to it; later calls repeat that reading. A failure
 * keeps its reason and asks the game to quit.
 */
#include "platform/host/replay_host.hpp"

#include <cstdio>

namespace zok {
namespace {

std::string secondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", seconds);
  return text;
}

}  // namespace

ReplayHost::ReplayHost(Host& inner, Recording recording, ReplayHostOptions options)
    : ForwardingHost(inner),
      recording_(std::move(recording)),
      options_(options),
      date_(recording_.date) {
  if (recording_.stepCount == 0) {
    fail("the recording holds no steps (line " + std::to_string(recording_.endLine) + ")");
    return;
  }
  if (!recording_.steps.empty() && recording_.steps.front().step == 0) {
    applyStep(recording_.steps.front());
    nextRecorded_ = 1;
  }
}

void ReplayHost::fail(std::string reason) {
  // The first reason stands: quitting is only a request, so the game may go on and fail again.
  if (!failure_) failure_ = std::move(reason);
  quit_ = true;
}

void ReplayHost::applyStep(const RecordedStep& step) {
  stepReading_ = step.reading;
  stepLine_ = step.line;
  for (const std::string& key : step.keys) keys_.push_back(key);
  PointerDevice& device = inner().pointer();
  if (step.pointer) device.moveTo(step.pointer->x, step.pointer->y);
  if (step.buttons) device.setButtons(*step.buttons);
  if (step.date) date_ = *step.date;
  if (step.quit) quit_ = true;
}

void ReplayHost::nextStep(double expected) {
  ++step_;
  readSinceStep_ = false;
  stepReading_.reset();
  expected_ = expected;
  // Step 0 is the start, so a stepCount of 3 allows two polls or waits; the third makes step_ 3
  // and fails.
  if (step_ >= recording_.stepCount) {
    fail("the recording ran out at line " + std::to_string(recording_.endLine) + " (" +
         secondsText(reading_) + " s)");
    return;
  }
  if (nextRecorded_ < recording_.steps.size() && recording_.steps[nextRecorded_].step == step_) {
    applyStep(recording_.steps[nextRecorded_++]);
  }
}

double ReplayHost::now() {
  if (readSinceStep_) return reading_;
  readSinceStep_ = true;
  // Without a recorded reading the foretold one holds. Polls with no now() between them add up in
  // expected_: from 2.000, two polls give 2.002.
  const double reading = stepReading_.value_or(expected_);
  if (reading < reading_) {
    fail("line " + std::to_string(stepLine_) + ": a clock reading out of order (" +
         secondsText(reading) + " s after " + secondsText(reading_) + " s)");
  } else {
    reading_ = reading;
  }
  // The next poll or wait counts on from the reading the game was given, even where a recorded one
  // was refused.
  expected_ = reading_;
  followOnInner();
  return reading_;
}

void ReplayHost::followOnInner() {
  PointerDevice& device = inner().pointer();
  // Noted before the wait, during which the inner host may take input of its own.
  const int x = device.x(), y = device.y(), buttons = device.buttons();
  inner().sleepUntil(reading_);
  if (!options_.stopOnInput) return;
  // What the user does there is not the recording's: the pointer stays, and
  // a key, a click or closing ends the replay.
  device.moveTo(x, y);
  const bool clicked = device.buttons() != buttons;
  device.setButtons(buttons);
  if (clicked || !inner().keys().empty() || inner().quitRequested()) {
    inner().keys().clear();
    stoppedByInput_ = true;
    quit_ = true;
  }
}

void ReplayHost::poll() {
  nextStep(expectedAfterPoll(expected_));
}

void ReplayHost::sleepUntil(double t) {
  nextStep(expectedAfterWait(expected_, t));
}

void ReplayHost::stopSound() {
  now();
  inner().stopSound();
}

void ReplayHost::showFatalError(const std::string& report) {
  report_ = report;
  ForwardingHost::showFatalError(report);
}

void ReplayHost::checkEnded() {
  if (failure_ || stoppedByInput_ || step_ + 1 >= recording_.stepCount) return;
  const int line = nextRecorded_ < recording_.steps.size() ? recording_.steps[nextRecorded_].line
                                                           : recording_.endLine;
  fail("the replay ended before the recording did (at " + secondsText(reading_) +
       " s; the recording goes on at line " + std::to_string(line) + ")");
}

}  // namespace zok
