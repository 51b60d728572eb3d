/*
 * Turns the tones a headless run recorded into a text log and a WAV file. writeSoundOutputs opens
 * a file for each path given and hands the stream to the matching writer, which works on any other
 * stream as well. The WAV writer renders all samples into memory first, because the header states
 * the data size ahead of the data.
 */
#include "platform/host/virtual/sound_outputs.hpp"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <vector>

#include "platform/host/square_synth.hpp"

namespace zok {

namespace {

// Lowest byte first whatever the machine's own order: 48000 in four bytes goes out as 80 BB 00 00.
void putLittleEndian(std::ostream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

template <typename Write>
bool writeFile(const std::string& path, Write write) {
  std::ofstream out(path, std::ios::binary);
  if (out) write(out);
  // A failed open or write leaves the stream failed, so this one test covers opening, writing and
  // flushing.
  if (out.flush()) return true;
  std::fprintf(stderr, "zok: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

void writeSoundLog(std::ostream& out, std::span<const ToneRecord> tones) {
  char line[96];
  for (const ToneRecord& t : tones) {
    if (t.frequencyHz <= 0) continue;
    std::snprintf(line, sizeof line, "%.6f %.6g %.6f\n", t.startSeconds, t.frequencyHz,
                  t.durationSeconds);
    out << line;
  }
}

void writeSoundWav(std::ostream& out, std::span<const ToneRecord> tones, int sampleRate) {
  const std::vector<std::int16_t> samples = renderTonesPcm16(tones, sampleRate);
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36.
  putLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  putLittleEndian(out, 16, 4);              // size of the format chunk
  putLittleEndian(out, 1, 2);               // PCM
  putLittleEndian(out, 1, 2);               // mono
  putLittleEndian(out, sampleRate, 4);      // frames per second
  putLittleEndian(out, sampleRate * 2, 4);  // bytes per second
  putLittleEndian(out, 2, 2);               // bytes per frame
  putLittleEndian(out, 16, 2);              // bits per sample
  out.write("data", 4);
  putLittleEndian(out, dataBytes, 4);
  for (const std::int16_t s : samples) putLittleEndian(out, static_cast<std::uint16_t>(s), 2);
}

bool writeSoundOutputs(const VirtualHost& host, const std::string& logPath,
                       const std::string& wavPath) {
  bool written = true;
  if (!logPath.empty()) {
    written =
        writeFile(logPath, [&](std::ostream& out) { writeSoundLog(out, host.tones()); }) && written;
  }
  if (!wavPath.empty()) {
    // The call stands left of && so that this file is attempted even when the log failed.
    written =
        writeFile(wavPath, [&](std::ostream& out) { writeSoundWav(out, host.tones()); }) && written;
  }
  return written;
}

}  // namespace zok
