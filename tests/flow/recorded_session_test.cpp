// A whole match recorded and replayed: the replay shows the same picture at
// every change, plays the same tones, writes the same trace and the same
// high-score record, on a drive C: of its own that holds the high-score file
// as the session found it, whatever the replaying machine's holds.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "flow/recorded_drive.hpp"
#include "flow/run.hpp"
#include "frontend/high_scores.hpp"
#include "platform/host/forwarding_host.hpp"
#include "platform/host/recording_host.hpp"
#include "platform/host/replay_host.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::TempDir;

// Notes every new picture the game shows (with the pointer over it), by the
// step at which it shows and a digest of its pixels and the pointer.
class PictureLog : public ForwardingHost {
 public:
  using ForwardingHost::ForwardingHost;
  struct Shown {
    std::uint64_t step;
    std::uint64_t digest;
    bool operator==(const Shown&) const = default;
  };

  void poll() override {
    ForwardingHost::poll();
    look();
  }
  void sleepUntil(double t) override {
    ForwardingHost::sleepUntil(t);
    look();
  }
  const std::vector<Shown>& shown() const { return shown_; }

 private:
  void look() {
    ++step_;
    const PointerDevice& p = pointer();
    const Seen seen{framebuffer().version, p.x(), p.y(), p.visible()};
    if (seen == seen_) return;
    seen_ = seen;
    // The pointer is drawn from where it is and whether it is shown.
    const auto& pixels = framebuffer().pixels;
    const std::uint64_t digest =
        std::hash<std::string_view>{}(
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the pixels hashed as bytes
            {reinterpret_cast<const char*>(pixels.data()), pixels.size()}) ^
        (static_cast<std::uint64_t>(seen.x * 480 + seen.y) << 1 | (seen.visible ? 1 : 0));
    if (shown_.empty() || shown_.back().digest != digest) shown_.push_back({step_, digest});
  }

  struct Seen {
    std::uint64_t version = ~0u;
    int x = -1, y = -1;
    bool visible = false;
    bool operator==(const Seen&) const = default;
  };

  std::uint64_t step_ = 0;
  Seen seen_;
  std::vector<Shown> shown_;
};

struct Session {
  std::vector<PictureLog::Shown> pictures;
  std::vector<ToneRecord> tones;
  std::string trace;
  std::string highScores;
  int status = -1;
};

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

VirtualHostOptions hostOptions(double startTimeOfDay) {
  VirtualHostOptions options;
  options.startTimeOfDay = startTimeOfDay;
  options.maxSeconds = 100 * 3600.0;
  return options;
}

// Runs the program on `front` (in front of `host`) with the options (and
// the choices given, else the options'), on the drive; what it showed,
// played and wrote (into the high-score file given).
Session run(VirtualHost& host, Host& front, Options options, DriveC drive,
            const std::filesystem::path& highScoreFile,
            const std::optional<SessionChoices>& choices = std::nullopt) {
  TempDir work;
  options.traceFile = (work.path() / "trace.txt").string();
  PictureLog log(front);
  Session session;
  session.status = choices ? runOnHost(log, options, std::move(drive), {}, *choices)
                           : runOnHost(log, options, std::move(drive));
  session.pictures = log.shown();
  session.tones = host.tones();
  session.trace = fileText(options.traceFile);
  session.highScores = fileText(highScoreFile);
  return session;
}

// A user's folder whose high-score file holds records of these names.
struct UserFolder {
  explicit UserFolder(const std::vector<std::string>& names) {
    std::ofstream out(highScores(), std::ios::binary);
    for (std::string record : names) {
      record += "Profi 300  120  3  1 01-0212:0012:40";
      record.resize(51, ' ');
      out << record;
    }
  }
  std::filesystem::path highScores() const { return folder.path() / "scorev2.dat"; }
  DriveC drive() const { return {ZOK_DATA_DIR, folder.path()}; }
  TempDir folder;
};

void expectSameSession(const Session& a, const Session& b) {
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_EQ(a.highScores, b.highScores);
  ASSERT_EQ(a.pictures.size(), b.pictures.size());
  for (std::size_t i = 0; i < a.pictures.size(); ++i) {
    ASSERT_EQ(a.pictures[i], b.pictures[i]) << "picture " << i;
  }
  ASSERT_EQ(a.tones.size(), b.tones.size());
  for (std::size_t i = 0; i < a.tones.size(); ++i) {
    EXPECT_EQ(a.tones[i].startSeconds, b.tones[i].startSeconds) << "tone " << i;
    EXPECT_EQ(a.tones[i].frequencyHz, b.tones[i].frequencyHz) << "tone " << i;
    EXPECT_EQ(a.tones[i].durationSeconds, b.tones[i].durationSeconds) << "tone " << i;
  }
}

// The choices a session starts with, and the locale of the machines it is
// recorded and replayed on.
struct ChoiceCase {
  const char* name;
  std::string language;
  bool quickStart;
  bool speech;
  const char* recordedLocale;
  const char* replayedLocale;
  Language expected;
};

const ChoiceCase kChoiceCases[] = {
    {"TheDefaults", "", false, false, "en_GB.UTF-8", "en_GB.UTF-8", Language::German},
    {"EnglishTheQuickStartAndSpeech", "en", true, true, "de_DE.UTF-8", "de_DE.UTF-8",
     Language::English},
    {"TheLocaleOfTheSessionsMachine", "auto", false, false, "en_US.UTF-8", "de_AT.UTF-8",
     Language::English},
};

// The locale variables as a case gives them (LANG alone), while it lives.
class Locale {
 public:
  explicit Locale(const char* lang) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      const char* value = std::getenv(kNames[i]);
      if (value != nullptr) before_[i] = value;
      ::unsetenv(kNames[i]);
    }
    ::setenv("LANG", lang, 1);
  }
  ~Locale() {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      if (before_[i]) {
        ::setenv(kNames[i], before_[i]->c_str(), 1);
      } else {
        ::unsetenv(kNames[i]);
      }
    }
  }
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;

 private:
  static constexpr std::array<const char*, 4> kNames = {"LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                                        "LANG"};
  std::array<std::optional<std::string>, 4> before_;
};

class RecordedSession : public testing::TestWithParam<ChoiceCase> {};

TEST_P(RecordedSession, AMatchOfTheBuiltInPlayerReplaysPictureForPictureWithItsChoices) {
  const ChoiceCase& c = GetParam();
  Options options;
  options.headless = true;
  options.autoplayMatches = 1;
  options.language = c.language;
  options.quickStart = c.quickStart;
  options.speak = c.speech;
  const std::vector<std::string> earlier = {"Karin", "Paul", "Zoe"};
  std::ostringstream file;
  Session recorded;
  {
    const Locale locale(c.recordedLocale);
    VirtualHost recordedOn(hostOptions(9 * 3600.0 + 17));
    const UserFolder recordedUser(earlier);
    DriveC recordedDrive = recordedUser.drive();
    const SessionChoices choices = sessionChoices(options, recordedDrive);
    RecordingHost recorder(recordedOn, file, {false, gameFiles(), choices});
    recordedDrive.setWitness(&recorder);
    recorded =
        run(recordedOn, recorder, options, recordedDrive, recordedUser.highScores(), choices);
    recorder.finish();

    VirtualHost unrecordedOn(hostOptions(9 * 3600.0 + 17));
    const UserFolder unrecordedUser(earlier);
    const Session unrecorded = run(unrecordedOn, unrecordedOn, options, unrecordedUser.drive(),
                                   unrecordedUser.highScores());
    SCOPED_TRACE("recording changes nothing of the run");
    expectSameSession(recorded, unrecorded);
  }

  std::istringstream in(file.str());
  RecordingParseResult parsed = parseRecording(in, gameFiles());
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.recording.startTimeOfDay, 9 * 3600.0 + 17);
  EXPECT_EQ(parsed.recording.choices.language, c.expected);
  EXPECT_EQ(parsed.recording.choices.quickStart, c.quickStart);
  EXPECT_EQ(parsed.recording.choices.speech, c.speech);
  // The recording's input and choices only: no option of the session's.
  const Locale locale(c.replayedLocale);
  Options replayOptions;
  replayOptions.headless = true;
  // Machines whose high-score file is another, or has nothing in it.
  for (const std::vector<std::string>& theirs :
       {std::vector<std::string>{"Someone else"}, std::vector<std::string>{}}) {
    const UserFolder machine(theirs);
    const std::string before = fileText(machine.highScores());
    std::string refusal;
    const auto drive = ReplayDrive::make(parsed.recording, machine.drive(), refusal);
    ASSERT_TRUE(drive) << refusal;
    VirtualHost replayedOn(hostOptions(0));
    ReplayHost replay(replayedOn, parsed.recording);
    const Session replayed =
        run(replayedOn, replay, replayOptions, drive->drive(),
            drive->drive().findForReading(kHighScoreFile).value_or(""), parsed.recording.choices);
    replay.checkEnded();
    EXPECT_FALSE(replay.failure()) << *replay.failure();
    SCOPED_TRACE("the replay on a machine with " + std::to_string(theirs.size()) + " records");
    expectSameSession(recorded, replayed);
    EXPECT_EQ(fileText(machine.highScores()), before) << "the machine's file is left alone";
  }
  EXPECT_GT(recorded.pictures.size(), 1000u);
  EXPECT_NE(recorded.trace.find("match-end"), std::string::npos);
  EXPECT_EQ(recorded.highScores.size(), 4 * 51u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordedSession, testing::ValuesIn(kChoiceCases),
                         test::ByCaseName());

}  // namespace
}  // namespace zok
