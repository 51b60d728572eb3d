// The zok program in a web page: the game on the web host, its choices from
// the page's address, drive C: as the build's graphics data with the
// browser's stored files above them.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "flow/page_options.hpp"
#include "flow/recorded_drive.hpp"
#include "flow/run.hpp"
#include "platform/host/recording_host.hpp"
#include "platform/host/web/browser_page.hpp"
#include "platform/host/web/page_speech.hpp"
#include "platform/host/web/web_host.hpp"

namespace {

// The session's recording where the address asks for one: the lines written
// so far, and the host that writes them while the program runs.
std::ostringstream recordingText;
zok::RecordingHost* recorder = nullptr;

// Runs the program on the host, recorded into recordingText with the
// address's choices as resolved and the files of drive C: the session looks
// for.
int runRecorded(zok::Host& host, const zok::Options& options, zok::DriveC drive,
                bool wholeMicroseconds) {
  const zok::SessionChoices choices = zok::sessionChoices(options, drive);
  zok::RecordingHost recording(host, recordingText, {wholeMicroseconds, zok::gameFiles(), choices});
  recorder = &recording;
  drive.setWitness(&recording);
  const int status =
      zok::runOnHost(recording, options, std::move(drive), zok::openPageVoice, choices);
  recording.finish();
  recorder = nullptr;
  return status;
}

}  // namespace

// The page's "save recording" button: the session so far as a recording
// that ends here, or nothing when the session is not recorded; the caller
// frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* zok_web_recording() {
  std::string text = recordingText.str();
  if (recorder != nullptr) text += recorder->endingHere();
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

int main() {
  zok::BrowserPage page;
  const zok::PageOptionsResult parsed = zok::parsePageOptions(page.addressQuery());
  if (!parsed.error.empty()) {
    page.showFatalError("zok: " + parsed.error);
    page.programEnded(2);
    return 2;
  }
  const zok::Options& options = parsed.page.options;
  zok::WebHostOptions hostOptions;
  hostOptions.virtualTime = parsed.page.virtualTime;
  // The test mode starts where the headless host does, so that a run repeats.
  const bool fixedClock = hostOptions.virtualTime || options.clockGiven;
  hostOptions.startTimeOfDay = fixedClock ? options.clockSeconds : zok::localTimeOfDay();
  if (hostOptions.virtualTime) hostOptions.date = options.date;
  zok::WebHost host(page, hostOptions);
  const zok::DriveC drive(zok::BrowserPage::kDataFolder, zok::BrowserPage::kSaveFolder);
  page.attach(host, drive);
  zok::PageLiveRegion liveRegion(host);
  host.setSpeechFollower(&liveRegion);
  const int status = parsed.page.record
                         ? runRecorded(host, options, drive, !hostOptions.virtualTime)
                         : zok::runOnHost(host, options, drive, zok::openPageVoice);
  page.programEnded(status);
  return status;
}
