#pragma once
// What the headless run's speaker played, written out: a text log of the
// tones and a WAV file rendered with the square-wave synthesiser.
#include <iosfwd>
#include <span>
#include <string>

#include "platform/host/virtual/virtual_host.hpp"

namespace zok {

inline constexpr int kSoundWavSampleRate = 48000;

// One line per tone, in the order handed over: start (host seconds), frequency
// (Hz) and duration (seconds), e.g. "12.345678 1760 0.012868". The silent
// parts of notes and pauses are not listed; they are the gaps between tones.
void writeSoundLog(std::ostream& out, std::span<const ToneRecord> tones);
// The sound from host time 0 to the end of the last tone, as a 16-bit mono
// PCM WAV file.
void writeSoundWav(std::ostream& out, std::span<const ToneRecord> tones,
                   int sampleRate = kSoundWavSampleRate);

// Writes the log and the WAV file of the host's tones to the paths that are
// not empty. A file that cannot be written is reported on standard error;
// returns false then.
bool writeSoundOutputs(const VirtualHost& host, const std::string& logPath,
                       const std::string& wavPath);

}  // namespace zok
