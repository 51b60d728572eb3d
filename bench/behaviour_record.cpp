// Records everything a headless run of the built-in player shows and plays,
// so that two builds can be compared for the same behaviour (see
// bench/behaviour_check.sh): the picture (with the pointer's place and
// visibility) after every poll and every wait at which it changed, each
// with the host time as an exact hexadecimal float, and every tone exactly.
//   bench_behaviour_record CLOCK_SECONDS MATCHES DRIVE_C OUT_PREFIX [escape] [every]
// writes OUT_PREFIX.frames, .tones and .trace; "escape" lets the player
// press Escape now and then; "every" hashes the picture at every poll and
// wait instead of only after the framebuffer's version moved (slow, but it
// also catches a change that forgot to say so).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "flow/options.hpp"
#include "flow/run.hpp"
#include "platform/host/virtual/virtual_host.hpp"

namespace {

// FNV-1a over 64-bit words: fast enough for a picture at every change.
std::uint64_t pictureHash(const zok::Framebuffer& fb, const zok::PointerDevice& pointer) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  for (std::size_t i = 0; i < fb.pixels.size(); i += 8) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, fb.pixels.data() + i, 8);
    mix(eight);
  }
  mix(static_cast<std::uint64_t>(pointer.x()) << 32 | static_cast<std::uint32_t>(pointer.y()));
  mix(pointer.visible() ? 1 : 0);
  return h;
}

class RecordingHost : public zok::VirtualHost {
 public:
  RecordingHost(zok::VirtualHostOptions options, std::FILE* frames, bool every)
      : VirtualHost(std::move(options)), frames_(frames), every_(every) {}

  void poll() override {
    VirtualHost::poll();
    note('p');
  }
  void sleepUntil(double t) override {
    VirtualHost::sleepUntil(t);
    note('w');
  }

 private:
  void note(char what) {
    const zok::Framebuffer& fb = framebuffer();
    if (!every_ && fb.version == seenVersion_ && pointer().x() == seenX_ &&
        pointer().y() == seenY_ && pointer().visible() == seenVisible_) {
      return;
    }
    seenVersion_ = fb.version;
    seenX_ = pointer().x(), seenY_ = pointer().y(), seenVisible_ = pointer().visible();
    const std::uint64_t h = pictureHash(fb, pointer());
    if (h == lastHash_) return;
    lastHash_ = h;
    std::fprintf(frames_, "%a %c %016llx\n", now(), what, static_cast<unsigned long long>(h));
  }

  std::FILE* frames_;
  bool every_;
  std::uint64_t seenVersion_ = ~0ull;
  int seenX_ = -1, seenY_ = -1;
  bool seenVisible_ = false;
  std::uint64_t lastHash_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr,
                 "usage: bench_behaviour_record CLOCK_SECONDS MATCHES DRIVE_C OUT_PREFIX "
                 "[escape] [every]\n");
    return 2;
  }
  const std::string prefix = argv[4];
  zok::Options options;
  options.headless = true;
  options.clockSeconds = std::atof(argv[1]);
  options.clockGiven = true;
  options.autoplayMatches = std::atoi(argv[2]);
  options.traceFile = prefix + ".trace";
  bool every = false;
  for (int i = 5; i < argc; ++i) {
    if (std::strcmp(argv[i], "escape") == 0) options.autoplayEscape = true;
    if (std::strcmp(argv[i], "every") == 0) every = true;
  }
  zok::VirtualHostOptions hostOptions;
  hostOptions.startTimeOfDay = options.clockSeconds;
  hostOptions.date = options.date;
  hostOptions.maxSeconds *= options.autoplayMatches;
  std::FILE* frames = std::fopen((prefix + ".frames").c_str(), "w");
  std::FILE* tones = std::fopen((prefix + ".tones").c_str(), "w");
  if (frames == nullptr || tones == nullptr) {
    std::fprintf(stderr, "bench_behaviour_record: cannot write %s.*\n", prefix.c_str());
    return 2;
  }
  int status = 0;
  {
    RecordingHost host(hostOptions, frames, every);
    status = zok::runOnHost(host, options, zok::DriveC::directory(argv[3]));
    for (const zok::ToneRecord& t : host.tones()) {
      std::fprintf(tones, "%a %a %a\n", t.startSeconds, t.frequencyHz, t.durationSeconds);
    }
    std::fprintf(frames, "end %a status %d%s\n", host.now(), status,
                 host.failure() ? (" failed: " + *host.failure()).c_str() : "");
  }
  std::fclose(frames);  // NOLINT(cppcoreguidelines-owning-memory): opened above
  std::fclose(tones);   // NOLINT(cppcoreguidelines-owning-memory): opened above
  return status;
}
