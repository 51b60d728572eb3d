// How long the web page takes to its first frame on a slow line (Chromium's
// network emulation: 1.6 Mbit/s down, 150 ms latency), served plainly and
// by scripts/web_server.py with the compressed copies, at the first visit
// and at the next (the service worker's copy); prints the figures, asserts
// nothing.
//   node bench/web_load.mjs WEB_BUILD_FOLDER
import {spawn} from 'node:child_process';
import path from 'node:path';

import {findChromium, launchBrowser, loadPuppeteer} from '../tests/web/support/browser.mjs';
import {serveFolder} from '../tests/web/support/server.mjs';

const web = path.resolve(process.argv[2] || 'build-web');
const line = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};

async function compressingServer() {
  const script = path.join(path.dirname(new URL(import.meta.url).pathname), '..', 'scripts', 'web_server.py');
  const child = spawn('python3', [script, '--port', '0', '--directory', web], {stdio: ['ignore', 'pipe', 'ignore']});
  const url = await new Promise((resolve) => child.stdout.once('data', (d) => resolve(String(d).trim())));
  return {url, close: async () => child.kill()};
}

async function visit(context, url) {
  const page = await context.newPage();
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', line);
  await page.goto(url + 'zok.html', {waitUntil: 'domcontentloaded'});
  await page.waitForFunction(() => window.zokTest && window.zokTest.firstFrameAt() !== null,
    {polling: 20, timeout: 120000});
  const firstFrame = await page.evaluate(() => window.zokTest.firstFrameAt());
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
  return {firstFrame};
}

const browser = await launchBrowser(loadPuppeteer(path.join(web, 'test-tools')), findChromium());
for (const [name, start] of [['plain', () => serveFolder(web)], ['compressed', compressingServer]]) {
  const server = await start();
  const context = await browser.createBrowserContext();
  const first = await visit(context, server.url);
  const again = await visit(context, server.url);
  console.log(`${name}: first visit ${Math.round(first.firstFrame)} ms to the first frame, ` +
    `next visit ${Math.round(again.firstFrame)} ms`);
  await context.close();
  await server.close();
}
await browser.close();
