// A whole match recorded and replayed: the replay shows the same picture at
// every change, plays the same tones, writes the same trace and the same
// high-score record, on a drive C: of its own that holds the high-score file
// as the session found it, whatever the replaying machine's holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "flow/recorded_drive.hpp"
#include "flow/run.hpp"
#include "frontend/high_scores.hpp"
#include "platform/host/forwarding_host.hpp"
#include "platform/host/recording_host.hpp"
#include "platform/host/replay_host.hpp"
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

// Runs the program on `front` (in front of `host`) with the options, on the
// drive; what it showed, played and wrote (into the high-score file given).
Session run(VirtualHost& host, Host& front, Options options, DriveC drive,
            const std::filesystem::path& highScoreFile) {
  TempDir work;
  options.traceFile = (work.path() / "trace.txt").string();
  PictureLog log(front);
  Session session;
  session.status = runOnHost(log, options, std::move(drive));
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
  DriveC drive() const { return DriveC(ZOK_DATA_DIR, folder.path()); }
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

TEST(RecordedSession, AMatchOfTheBuiltInPlayerReplaysPictureForPicture) {
  Options options;
  options.headless = true;
  options.autoplayMatches = 1;
  const std::vector<std::string> earlier = {"Karin", "Paul", "Zoe"};
  std::ostringstream file;
  VirtualHost recordedOn(hostOptions(9 * 3600.0 + 17));
  RecordingHost recorder(recordedOn, file, {false, gameFiles()});
  const UserFolder recordedUser(earlier);
  DriveC recordedDrive = recordedUser.drive();
  recordedDrive.setWitness(&recorder);
  const Session recorded =
      run(recordedOn, recorder, options, recordedDrive, recordedUser.highScores());
  recorder.finish();

  VirtualHost unrecordedOn(hostOptions(9 * 3600.0 + 17));
  const UserFolder unrecordedUser(earlier);
  const Session unrecorded =
      run(unrecordedOn, unrecordedOn, options, unrecordedUser.drive(), unrecordedUser.highScores());
  {
    SCOPED_TRACE("recording changes nothing of the run");
    expectSameSession(recorded, unrecorded);
  }

  std::istringstream in(file.str());
  RecordingParseResult parsed = parseRecording(in, gameFiles());
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.recording.startTimeOfDay, 9 * 3600.0 + 17);
  options.autoplayMatches = 0;  // the recording's input only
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
    const Session replayed = run(replayedOn, replay, options, drive->drive(),
                                 drive->drive().findForReading(kHighScoreFile).value_or(""));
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

}  // namespace
}  // namespace zok
