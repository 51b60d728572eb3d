#pragma once
// What every entry point shares: the program run on a host with the choices
// of the command line (or the page address), and the fatal-error report.
#include "flow/options.hpp"
#include "platform/fatal.hpp"
#include "platform/files.hpp"
#include "platform/host/host.hpp"
#include "platform/host/recording.hpp"
#include "platform/speech.hpp"

namespace zok {

// Runs the program on the host with drive C: mapped as given. A run-time
// error is reported on the screen, on standard error and to the host, and
// gives status 1; otherwise the program's own exit status. openVoice gives
// the voice speech needs once it goes on (--speak, or the toggle key).
int runOnHost(Host& host, const Options& options, DriveC drive, Speech::VoiceOpener openVoice = {});
// The same with the choices that shape the run given (a recording's) instead
// of those of the options; a language choice given is saved as a run saves it.
int runOnHost(Host& host, const Options& options, DriveC drive, Speech::VoiceOpener openVoice,
              const SessionChoices& choices);

// The choices of the command line (or the page address) that shape the run,
// resolved on this machine: the language (with the saved one and, for
// "auto", the locale), the quick start, speech.
SessionChoices sessionChoices(const Options& options, const DriveC& drive);

// The report on standard error, which also tells the host's side (which path,
// and what is there).
void printFatalReport(const FatalError& error);

// The machine's local time of day in seconds since midnight.
double localTimeOfDay();

}  // namespace zok
