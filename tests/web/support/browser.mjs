// Headless Chromium from the machine (Debian's chromium), driven through
// puppeteer-core from the test tools folder; nothing is downloaded.
import {execFileSync} from 'node:child_process';
import {createRequire} from 'node:module';
import path from 'node:path';

// The browser to use: $ZOK_CHROMIUM, or the first of the usual names on PATH.
export function findChromium() {
  if (process.env.ZOK_CHROMIUM) return process.env.ZOK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', 'command -v "$0"', name], {encoding: 'utf8'}).trim();
    } catch (e) { /* not this one */ }
  }
  return null;
}

export function loadPuppeteer(toolsFolder) {
  const require = createRequire(path.join(path.resolve(toolsFolder), 'package.json'));
  return require('puppeteer-core');
}

// Puppeteer's switches that keep Chromium from slowing a hidden tab's timers
// and from lowering a hidden page's priority, which a player's Chromium does.
const hiddenTabUnslowed = ['--disable-background-timer-throttling',
  '--disable-backgrounding-occluded-windows', '--disable-renderer-backgrounding'];

// With {asPlayer: true} hidden tabs are slowed as in a player's Chromium.
export async function launchBrowser(puppeteer, executablePath, {asPlayer = false} = {}) {
  // Chromium's sandbox refuses to run as root; as anybody else it stays on.
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return puppeteer.launch({executablePath, headless: true, args,
    ...(asPlayer ? {ignoreDefaultArgs: hiddenTabUnslowed} : {})});
}
