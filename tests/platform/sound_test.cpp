/*
 * Plays melody strings and single tones on a virtual host and checks the list of tones it keeps,
 * where an entry of 0 Hz is a rest. Melodies and tones share one queue, so their times follow from
 * one another: in the background a call returns at once and the queue grows, in the foreground the
 * clock moves on until the sound has played. Settings such as tempo, octave and mode last from one
 * string to the next, which is why loops over independent cases build a fresh rig for each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/music_macro.hpp"
#include "platform/sound.hpp"
#include "tests/support/report_guard.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

// The melodies the game plays, as it plays them.
const std::vector<std::string> kGameMelodies = {
    "MBt255l64o4bagfedc",
    "mbt255L16o4cdefgabbagfedc",
    "MBt160o4l4el2co3l4gao4l2cl4fel1cl4el2co3l4gao4l2cl4fl1d",
    "mbt220l64o4bagfedcl32o3bagfedcl16o2bagfedco1bagfedc l8dedcdedcdedcdefedcc.",
    "MBt120o4l8el4cl8el2f",
    "mbt120l64mso2e.a.>d.g>c.f.b.",
    "MBt180o3l8a#o4cl2dl8dl4dl8co3l2a#",
    "mbT120L16O4C#.P16T255L64mlC#DD#EFF#GG#AA#BO5CC#DD#EF",
    "mbt240o3l2gl8al4gfecl2cl4do2gl4go3l2c",
};

class SoundTest : public ::testing::Test {
 protected:
  // Declared before the references below, which are bound to its parts.
  test::TestRig rig;
  VirtualHost& host = rig.host;
  Sound& sound = rig.platform.sound;
  MusicMacro& music = rig.platform.music;

  const std::vector<ToneRecord>& tones() const { return host.tones(); }
  // Leaves out the rests, including the short silence that follows a note in the normal and
  // staccato styles.
  std::vector<ToneRecord> sounding() const {
    std::vector<ToneRecord> result;
    for (const ToneRecord& t : tones()) {
      if (t.frequencyHz > 0) result.push_back(t);
    }
    return result;
  }
  double totalSeconds() const {
    double total = 0;
    for (const ToneRecord& t : tones()) total += t.durationSeconds;
    return total;
  }
  // Every entry starts where the one before ended.
  void expectBackToBack() const {
    for (std::size_t i = 1; i < tones().size(); ++i) {
      EXPECT_NEAR(tones()[i].startSeconds,
                  tones()[i - 1].startSeconds + tones()[i - 1].durationSeconds, 1e-9);
    }
  }
};

// The first argument counts semitones from C, so 9 is A and 11 is B; the second is the octave.
// Frequencies are rounded to whole hertz.
TEST_F(SoundTest, PitchTableGivesAAt1760InOctaveFourAnd440InOctaveTwo) {
  EXPECT_EQ(MusicMacro::noteFrequencyHz(9, 4), 1760);
  EXPECT_EQ(MusicMacro::noteFrequencyHz(9, 2), 440);
  EXPECT_EQ(MusicMacro::noteFrequencyHz(0, 6), 4186);
  EXPECT_EQ(MusicMacro::noteFrequencyHz(11, 4), 1976);  // 1975.5 rounds up
  EXPECT_EQ(MusicMacro::noteFrequencyHz(0, 0), 65);     // 65.4
}

// A note lasts 240 / (tempo * length) seconds, here 240 / (255 * 64) = 0.0147, of which 7/8
// sounds. Seven of them make 0.103 s, which is queued while the clock stands still.
TEST_F(SoundTest, LayingMelodyReturnsAtOnceAndLastsPointOneSeconds) {
  const double before = host.now();
  music.play("MBt255l64o4bagfedc");
  EXPECT_DOUBLE_EQ(host.now(), before);
  const std::vector<ToneRecord> notes = sounding();
  ASSERT_EQ(notes.size(), 7u);
  const std::vector<double> expectedHz = {1976, 1760, 1568, 1397, 1319, 1175, 1047};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].frequencyHz, expectedHz[i]);
    EXPECT_NEAR(notes[i].durationSeconds, 240.0 / (255 * 64) * 7 / 8, 1e-12);
  }
  EXPECT_NEAR(totalSeconds(), 7 * 240.0 / (255 * 64), 1e-12);
  EXPECT_NEAR(sound.queueEndSeconds() - before, 0.103, 0.0005);
  expectBackToBack();
}

TEST_F(SoundTest, ToneIsQueuedBehindTheMelody) {
  music.play("MBt255l64o4bagfedc");
  const double melodyEnd = sound.queueEndSeconds();
  const double before = host.now();
  sound.tone(880, 0.05);
  EXPECT_DOUBLE_EQ(host.now(), before);  // the background mode holds for tones
  const ToneRecord& last = tones().back();
  EXPECT_EQ(last.frequencyHz, 880);
  EXPECT_NEAR(last.startSeconds, melodyEnd, 1e-12);
  // tone() takes its duration in ticks of 22/400 s, so 0.05 ticks are 0.00275 s.
  EXPECT_NEAR(last.durationSeconds, 0.05 * 22 / 400, 1e-12);
}

// A sixteenth at tempo 120 is 0.125 s and the dot makes it 0.1875 s. It is queued as two entries,
// the sounding 7/8 and a rest of 1/8.
TEST_F(SoundTest, DottedSharpSixteenthLastsAndSoundsSevenEighths) {
  const double before = host.now();
  music.play("L16T120C#.");  // foreground: returns when it has played
  EXPECT_NEAR(host.now() - before, 0.1875, 1e-9);
  ASSERT_EQ(tones().size(), 2u);
  EXPECT_EQ(tones()[0].frequencyHz, 1109);
  EXPECT_NEAR(tones()[0].durationSeconds, 0.1875 * 7 / 8, 1e-12);
  EXPECT_EQ(tones()[1].frequencyHz, 0);
  EXPECT_NEAR(tones()[1].durationSeconds, 0.1875 / 8, 1e-12);
}

// Without settings a note is a quarter at tempo 120, 0.5 s. A second dot adds half of what the
// first added: 0.5 + 0.25 + 0.125 = 0.875. MN, ML and MS change how much of the time sounds, not
// the time itself.
TEST_F(SoundTest, NoteTimesFollowLengthTempoDotsAndStyle) {
  struct Case {
    const char* melody;
    double seconds;
    double soundingFraction;
  };
  const std::vector<Case> cases = {
      {"C", 0.5, 7.0 / 8},
      {"C8", 0.25, 7.0 / 8},
      {"L2C", 1.0, 7.0 / 8},
      {"T60C", 1.0, 7.0 / 8},
      {"C.", 0.75, 7.0 / 8},
      {"C..", 0.875, 7.0 / 8},
      {"MLC", 0.5, 1.0},
      {"MSC", 0.5, 3.0 / 4},
      {"MNC", 0.5, 7.0 / 8},
      {"N49", 0.5, 7.0 / 8},
      {"L8N1", 0.25, 7.0 / 8},
      {"P4", 0.5, 0.0},
      {"P8.", 0.375, 0.0},
      {"N0", 0.5, 0.0},
      {"T255L64C", 96000.0 / (255 * 64) / 400, 7.0 / 8},
  };
  for (const Case& c : cases) {
    test::TestRig fresh;
    fresh.platform.music.play(std::string("MB") + c.melody);
    double total = 0, soundingTime = 0;
    for (const ToneRecord& t : fresh.host.tones()) {
      total += t.durationSeconds;
      if (t.frequencyHz > 0) soundingTime += t.durationSeconds;
    }
    EXPECT_NEAR(total, c.seconds, 1e-12) << c.melody;
    EXPECT_NEAR(soundingTime, c.seconds * c.soundingFraction, 1e-12) << c.melody;
  }
}

// N counts semitones from 1 at the lowest C: N34 is 33 above it, two octaves and nine semitones,
// the A of octave 2. At the ends < and > have no effect, so O0<C stays at 65 Hz and O6>B at 7902
// Hz.
TEST_F(SoundTest, NotesNamesAccidentalsAndNumbersGiveTheirPitches) {
  struct Case {
    const char* melody;
    double frequencyHz;
  };
  const std::vector<Case> cases = {
      {"O2A", 440}, {"O2A#", 466},  {"O2A+", 466}, {"O2B-", 466},  {"O2D-", 277},
      {"N34", 440}, {"N1", 65},     {"N84", 7902}, {"O4>C", 2093}, {"O4<C", 523},
      {"O0<C", 65}, {"O6>B", 7902}, {"o3g", 784},
  };
  for (const Case& c : cases) {
    test::TestRig fresh;
    fresh.platform.music.play(std::string("MB") + c.melody);
    ASSERT_FALSE(fresh.host.tones().empty()) << c.melody;
    EXPECT_EQ(fresh.host.tones().front().frequencyHz, c.frequencyHz) << c.melody;
  }
}

// The first string has no note and changes the settings alone; the A in the second must use them
// all: 240 / (200 * 8) = 0.15 s, of which 3/4 sounds.
TEST_F(SoundTest, StatePersistsBetweenStrings) {
  music.play("MBT200L8O2MS");
  music.play("A");
  EXPECT_EQ(music.tempo(), 200);
  EXPECT_EQ(music.length(), 8);
  EXPECT_EQ(music.octave(), 2);
  EXPECT_EQ(music.style(), MusicMacro::Style::Staccato);
  ASSERT_EQ(sounding().size(), 1u);
  EXPECT_EQ(sounding()[0].frequencyHz, 440);
  EXPECT_NEAR(sounding()[0].durationSeconds, 240.0 / (200 * 8) * 3 / 4, 1e-12);
}

TEST_F(SoundTest, BlankInTheFourthMelodyIsIgnored) {
  testing::internal::CaptureStderr();
  music.play(kGameMelodies[3]);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // A copy of the list. The counts are four runs of seven notes before the blank and 19 notes
  // after it, so a string abandoned at the blank would show.
  const std::vector<ToneRecord> withBlank = tones();
  EXPECT_EQ(sounding().size(), 28u + 19u);

  test::TestRig fresh;
  std::string withoutBlank = kGameMelodies[3];
  std::erase(withoutBlank, ' ');
  fresh.platform.music.play(withoutBlank);
  ASSERT_EQ(fresh.host.tones().size(), withBlank.size());
  for (std::size_t i = 0; i < withBlank.size(); ++i) {
    EXPECT_EQ(fresh.host.tones()[i].frequencyHz, withBlank[i].frequencyHz);
    EXPECT_DOUBLE_EQ(fresh.host.tones()[i].durationSeconds, withBlank[i].durationSeconds);
  }
}

TEST_F(SoundTest, EveryGameMelodyPlaysInTheBackgroundWithoutAReport) {
  testing::internal::CaptureStderr();
  for (const std::string& melody : kGameMelodies) {
    const double before = host.now();
    const std::size_t queued = tones().size();
    music.play(melody);
    EXPECT_DOUBLE_EQ(host.now(), before) << melody;
    EXPECT_GT(tones().size(), queued) << melody;
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(sound.background());
  expectBackToBack();
}

// Two quarters make 1 s and the eighth 0.25 s, so the switch to the foreground waits 1.25 s in
// all. The mode then holds for tone() too, which waits out its 0.055 s.
TEST_F(SoundTest, ForegroundWaitsForEarlierSoundAndItsOwn) {
  music.play("MBT120L4CC");  // one second queued in the background
  const double start = host.now();
  music.play("MFL8C");  // waits for both notes and then its own eighth
  EXPECT_NEAR(host.now() - start, 1.25, 1e-9);
  EXPECT_FALSE(sound.background());
  const double beforeTone = host.now();
  sound.tone(1000, 1);
  EXPECT_NEAR(host.now() - beforeTone, 22.0 / 400, 1e-9);
}

// At 1.0 s the first of four notes of 2 s is still sounding. A duration of zero cuts it there and
// drops the rest of the queue, so the next tone starts at 1.0 s and not at 8 s.
TEST_F(SoundTest, ZeroDurationStopsTheSound) {
  music.play("MBT120L1CDEF");  // eight seconds queued
  host.sleepUntil(1.0);
  sound.tone(1000, 0);
  for (const ToneRecord& t : tones()) EXPECT_LE(t.startSeconds + t.durationSeconds, 1.0 + 1e-12);
  EXPECT_LE(sound.queueEndSeconds(), 1.0);
  EXPECT_EQ(sound.queuedEntries(), 0u);
  sound.tone(500, 1);
  EXPECT_NEAR(tones().back().startSeconds, 1.0, 1e-12);
}

TEST_F(SoundTest, BeepIsAShortTone) {
  sound.beep();
  ASSERT_EQ(tones().size(), 1u);
  EXPECT_EQ(tones()[0].frequencyHz, Sound::kBeepFrequencyHz);
  EXPECT_DOUBLE_EQ(tones()[0].durationSeconds, Sound::kBeepSeconds);
}

// Each note brings a rest, and the pair lasts 0.0147 s, so an entry averages half of that. With
// 4096 entries in the queue, at least 1902 must have been played, about 14 s. The caller waits for
// room and no note is lost.
TEST_F(SoundTest, FullQueueMakesTheCallerWait) {
  std::string melody = "MBT255L64";
  melody.append(3000, 'C');  // 6000 entries with the rests
  music.play(melody);
  EXPECT_LE(sound.queuedEntries(), Sound::kQueueCapacity);
  EXPECT_GE(sound.queuedEntries(), Sound::kQueueCapacity - 1);
  // It waited for the entries beyond the capacity to be played.
  EXPECT_GT(host.now(), (6000 - 4096 - 2) * 0.0147 / 2);
  EXPECT_EQ(sounding().size(), 3000u);
  expectBackToBack();
}

// C and D come before the fault and are played, E and F after it are not, so two notes sound and
// one report is made. The settings survive: G still comes in octave 4, at 1568 Hz. It is the last
// entry but one, as its rest follows it.
TEST_F(SoundTest, MalformedStringIsAbandonedAndReported) {
  const std::vector<std::string> faults = {"T20", "T256", "L0", "L65", "P65", "P",
                                           "O7",  "N85",  "E#", "B+",  "C-",  "F-",
                                           "C65", "C0",   "MX", "Z",   "T",   "L99999"};
  for (const std::string& fault : faults) {
    test::TestRig fresh;
    test::ExpectedReports reports;
    fresh.platform.music.play("MBCD" + fault + "EF");
    EXPECT_EQ(reports.lines().size(), 1u) << fault;
    int notes = 0;
    for (const ToneRecord& t : fresh.host.tones()) notes += static_cast<int>(t.frequencyHz > 0);
    EXPECT_EQ(notes, 2) << fault;
    // The program goes on, and the next string plays.
    fresh.platform.music.play("G");
    EXPECT_EQ(fresh.host.tones()[fresh.host.tones().size() - 2].frequencyHz, 1568) << fault;
  }
}

// In each pair one value is out of range and the other is valid, so the single report belongs to
// that value. The reports are collected anew for each pair.
TEST_F(SoundTest, ToneOutOfRangeIsReportedAndNotPlayed) {
  for (const auto& [frequency, ticks] :
       std::vector<std::pair<double, double>>{{20, 1}, {40000, 1}, {1000, -1}, {1000, 70000}}) {
    test::ExpectedReports reports;
    sound.tone(frequency, ticks);
    EXPECT_EQ(reports.lines().size(), 1u) << frequency << " " << ticks;
  }
  EXPECT_TRUE(tones().empty());
}

}  // namespace
}  // namespace zok
