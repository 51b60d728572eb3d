// The zok program in a web page: the game on the web host, its choices from
// the page's address, drive C: as the build's graphics data with the
// browser's stored files above them.
#include "flow/page_options.hpp"
#include "flow/run.hpp"
#include "platform/host/web/browser_page.hpp"
#include "platform/host/web/page_speech.hpp"
#include "platform/host/web/web_host.hpp"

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
  const int status = zok::runOnHost(host, options, drive, zok::openPageVoice);
  page.programEnded(status);
  return status;
}
