// A whole match recorded and replayed: the replay shows the same picture at
// every change, plays the same tones, writes the same trace and the same
// high-score record.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "flow/run.hpp"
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

// Runs the program on `front` (in front of `host`) with the options, on a
// drive of its own; what it showed, played and wrote.
Session run(VirtualHost& host, Host& front, Options options) {
  TempDir work;
  options.traceFile = (work.path() / "trace.txt").string();
  PictureLog log(front);
  Session session;
  session.status = runOnHost(log, options, DriveC(ZOK_DATA_DIR, work.path()));
  session.pictures = log.shown();
  session.tones = host.tones();
  session.trace = fileText(options.traceFile);
  session.highScores = fileText(work.path() / "scorev2.dat");
  return session;
}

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
  std::ostringstream file;
  VirtualHost recordedOn(hostOptions(9 * 3600.0 + 17));
  RecordingHost recorder(recordedOn, file);
  const Session recorded = run(recordedOn, recorder, options);
  recorder.finish();

  VirtualHost unrecordedOn(hostOptions(9 * 3600.0 + 17));
  const Session unrecorded = run(unrecordedOn, unrecordedOn, options);
  {
    SCOPED_TRACE("recording changes nothing of the run");
    expectSameSession(recorded, unrecorded);
  }

  std::istringstream in(file.str());
  RecordingParseResult parsed = parseRecording(in);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.recording.startTimeOfDay, 9 * 3600.0 + 17);
  VirtualHost replayedOn(hostOptions(0));
  ReplayHost replay(replayedOn, std::move(parsed.recording));
  options.autoplayMatches = 0;  // the recording's input only
  const Session replayed = run(replayedOn, replay, options);
  replay.checkEnded();
  EXPECT_FALSE(replay.failure()) << *replay.failure();
  SCOPED_TRACE("the replay");
  expectSameSession(recorded, replayed);
  EXPECT_GT(recorded.pictures.size(), 1000u);
  EXPECT_NE(recorded.trace.find("match-end"), std::string::npos);
  EXPECT_EQ(recorded.highScores.size(), 51u);
}

}  // namespace
}  // namespace zok
