/*
 * Checks what is made of the tones a virtual host has kept: a text log, a WAV file, and the
 * function that writes them to paths. The first two tests write into a string stream and compare
 * the text or take the bytes apart; the last one uses real paths, one that cannot be opened and
 * one that can.
 */
#include "platform/host/virtual/sound_outputs.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_host.hpp"

namespace zok {
namespace {

// Starts at the highest byte. The cast to unsigned char keeps bytes above 127 from being
// sign-extended into the upper bits; count may be at most 4.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(SoundOutputsTest, LogHasOneLinePerToneWithoutTheRests) {
  test::TestRig rig;
  rig.host.sleepUntil(12.0);
  rig.platform.music.play("MBT120L8O4AP8B");
  rig.platform.sound.tone(880, 1);
  std::ostringstream log;
  writeSoundLog(log, rig.host.tones());
  EXPECT_EQ(log.str(),
            "12.000000 1760 0.218750\n"
            "12.500000 1976 0.218750\n"
            "12.750000 880 0.055000\n");
}

TEST(SoundOutputsTest, WavHoldsTheSpeakersSoundAsSixteenBitMono) {
  // A tone at 0.1 s for 0.1 s: silence, then the square wave, then its fade.
  const std::vector<ToneRecord> tones = {{0.1, 1000, 0.1}};
  std::ostringstream out;
  writeSoundWav(out, tones, 48000);
  const std::string wav = out.str();
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(littleEndian(wav, 20, 2), 1u);  // PCM
  EXPECT_EQ(littleEndian(wav, 22, 2), 1u);  // mono
  EXPECT_EQ(littleEndian(wav, 24, 4), 48000u);
  EXPECT_EQ(littleEndian(wav, 34, 2), 16u);
  EXPECT_EQ(wav.substr(36, 4), "data");
  const std::uint32_t dataBytes = littleEndian(wav, 40, 4);
  EXPECT_EQ(littleEndian(wav, 4, 4), 36 + dataBytes);
  ASSERT_EQ(wav.size(), 44 + dataBytes);
  // At least the 0.2 s up to the tone's end; at most a fade-out more.
  EXPECT_GE(dataBytes / 2, 9600u);
  EXPECT_LE(dataBytes / 2, 9600u + 480u);
  auto sample = [&](std::size_t i) {
    return static_cast<std::int16_t>(littleEndian(wav, 44 + 2 * i, 2));
  };
  int loudBefore = 0, loudDuring = 0;
  // At 48000 samples a second the tone covers samples 4800 to 9600. Both loops stay clear of its
  // edges, and the second looks at 4400 samples.
  for (std::size_t i = 0; i < 4700; ++i) loudBefore += static_cast<int>(sample(i) != 0);
  for (std::size_t i = 5000; i < 9400; ++i)
    loudDuring += static_cast<int>(std::abs(sample(i)) > 4000);
  EXPECT_EQ(loudBefore, 0);
  EXPECT_GT(loudDuring, 4000);
}

TEST(SoundOutputsTest, UnwritableFileIsReported) {
  test::TestRig rig;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(writeSoundOutputs(rig.host, "/nonexistent-dir/sound.log", ""));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent-dir/sound.log"),
            std::string::npos);
  const std::string path = (rig.driveC.path() / "sound.log").string();
  EXPECT_TRUE(writeSoundOutputs(rig.host, path, ""));
}

}  // namespace
}  // namespace zok
