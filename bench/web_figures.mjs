// Figures of the web build in headless Chromium: the size of what a browser
// downloads, the time from loading the page to the loading screen, the pace
// of the deal (host seconds from the start, and from the level answer, to the
// dealt table in real time, against the page's test mode on the virtual
// clock, the start-up answered by the same keys at set times), the browser's
// CPU use at the table with the pointer still, with the sound running and
// held, beside the same browser showing an empty page, how late a turn of
// the browser comes back, and the CPU during the idle effect, with the page's
// tab in front and behind another, with the passes, polls, pictures handed
// over and drawn, and turns of each second. Prints figures, judges nothing.
//   node bench/web_figures.mjs --web build-web --tools build-web/test-tools [--runs N] [--seconds S]
import fs from 'node:fs';
import path from 'node:path';
import {parseArgs} from 'node:util';
import zlib from 'node:zlib';

import {cpuShare, hideBehindAnotherTab} from './browser_cpu.mjs';
import {answerStartUp, answers, startClock} from './web_start.mjs';
import {findChromium, launchBrowser, loadPuppeteer} from '../tests/web/support/browser.mjs';
import {playInPage} from '../tests/web/support/scenario.mjs';
import {serveFolder} from '../tests/web/support/server.mjs';

const {values: config} = parseArgs({options: {
  web: {type: 'string', default: 'build-web'}, tools: {type: 'string'},
  seconds: {type: 'string', default: '10'}, runs: {type: 'string', default: '2'},
}});
const tools = config.tools || path.join(config.web, 'test-tools');
const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;

function sizes() {
  let total = 0, gzipTotal = 0, brotliTotal = 0;
  for (const name of ['zok.wasm', 'zok.js', 'zok.html', 'zok.data']) {
    const bytes = fs.readFileSync(path.join(config.web, name));
    const gzip = zlib.gzipSync(bytes, {level: 9}).length;
    const brotli = zlib.brotliCompressSync(bytes).length;
    console.log(`${name.padEnd(10)} ${kib(bytes.length).padStart(11)}  gzip ${kib(gzip).padStart(10)}` +
      `  brotli ${kib(brotli).padStart(10)}`);
    if (name === 'zok.wasm' || name === 'zok.js') {
      total += bytes.length; gzipTotal += gzip; brotliTotal += brotli;
    }
  }
  console.log(`zok.wasm + zok.js: ${kib(total)}, gzip ${kib(gzipTotal)}, brotli ${kib(brotliTotal)}`);
}

// The same answers in the page's test mode, on the virtual clock: when the
// pointer first shows there, which is the pace the game is written for.
async function designedTable(browser, server) {
  const page = await browser.newPage();
  await page.goto(server.url + `zok.html?virtual=1&clock=${startClock}`);
  await playInPage(page, answers, () => {});
  // Racing ahead, the program soon hides the pointer again for the idle animation.
  await page.waitForFunction(() => window.zokTest.state().pointerShownAt >= 0, {polling: 10, timeout: 60000});
  const shownAt = (await page.evaluate(() => window.zokTest.state())).pointerShownAt;
  await page.close();
  console.log(`start to dealt table, virtual clock: ${shownAt.toFixed(3)} s, level answer` +
    ` (${answers.at(-1).at.toFixed(3)} s) to dealt table: ${(shownAt - answers.at(-1).at).toFixed(3)} s`);
  return shownAt;
}

// One page from loading to the dealt table and a still pointer there, in
// real time.
async function tableRun(browser, server, seconds, designedAt) {
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1000});
  await page.goto(server.url + `zok.html?clock=${startClock}`);
  // The loading screen's frame is the first thing on row 75 of the picture.
  const loadingMs = await page.waitForFunction(() => {
    const c = document.getElementById('canvas').getContext('2d');
    const row = c.getImageData(60, 75, 540, 1).data;
    for (let i = 0; i < row.length; i += 4) if (row[i] || row[i + 1] || row[i + 2]) return performance.now();
    return false;
  }, {polling: 'raf', timeout: 60000}).then((handle) => handle.jsonValue());
  console.log(`page load to the loading screen: ${loadingMs.toFixed(0)} ms`);
  const {late, levelAnsweredAt} = await answerStartUp(page);
  await page.waitForFunction(() => window.zokTest.state().pointerShownAt >= 0, {polling: 50, timeout: 120000});
  const state = await page.evaluate(() => window.zokTest.state());
  const shownAt = state.pointerShownAt;
  console.log(`start to dealt table, web page (real time): ${shownAt.toFixed(3)} s` +
    ` (${(shownAt - designedAt >= 0 ? '+' : '') + (shownAt - designedAt).toFixed(3)} s,` +
    ` ${(100 * (shownAt - designedAt) / designedAt).toFixed(2)} %), level answer` +
    ` (${levelAnsweredAt.toFixed(3)} s) to dealt table: ${(shownAt - levelAnsweredAt).toFixed(3)} s` +
    ` (keys up to ${(1000 * late).toFixed(0)} ms after their time; ${state.frames} pictures shown)`);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  // The keys let the page play sound: the speaker's Web Audio node runs
  // (silent at the table); then the same with the sound held, as in a
  // browser that allows none.
  await cpuAtTheTable(page, browser, seconds, 'Web Audio running');
  await page.evaluate(() => Module.zokPage.audio.context.suspend());
  await cpuAtTheTable(page, browser, seconds, 'Web Audio held');
  return page;
}

async function cpuAtTheTable(page, browser, seconds, sound) {
  await cpuInState(page, browser, seconds, `with the pointer still, ${sound}`);
}

// The page's counts: the game's polls and the pictures it drew (in a loop
// that draws once a pass, its passes), the pictures handed to the page and
// drawn into the canvas, the browser's turns; and whether Web Audio runs.
async function pageCounts(page) {
  return page.evaluate(() => {
    const state = window.zokTest.state();
    const counts = window.zokTest.counts ? window.zokTest.counts() : {};
    return {passes: state.picturesSeen, polls: state.polls, handed: counts.handed,
      drawn: counts.drawn, turns: counts.turns, frames: state.frames,
      audio: window.zokTest.sound().state === 'running' ? 'r' : '-'};
  });
}

async function cpuInState(page, browser, seconds, what, perSecond = false) {
  const first = await pageCounts(page);
  const perSecondCounts = [];
  let last = first;
  const share = await cpuShare(browser, seconds, perSecond ? async () => {
    const now = await pageCounts(page);
    perSecondCounts.push(Object.fromEntries(Object.keys(now).map(
      (k) => [k, k === 'audio' ? now[k] : now[k] - last[k]])));
    last = now;
  } : null);
  const end = await pageCounts(page);
  console.log(`browser CPU over ${seconds} s at the table ${what}:` +
    ` ${share.toFixed(1)} % of one core, all its processes (${end.frames - first.frames}` +
    ' pictures shown meanwhile)');
  if (!perSecond) return;
  for (const key of ['passes', 'polls', 'handed', 'drawn', 'turns']) {
    const values = perSecondCounts.map((c) => c[key]);
    if (values.some((v) => Number.isNaN(v))) continue;
    console.log(`  ${key.padEnd(6)} a second: ${values.join(' ')}`);
  }
  console.log('  Web Audio running (r) at the end of each second: ' +
    perSecondCounts.map((c) => c.audio).join(''));
}

// The idle effect starts 30 s after the deal and hides the pointer while it
// runs: the browser's CPU during it, then with another tab in front of the
// page's.
async function idleEffect(page, browser, seconds) {
  await page.waitForFunction(() => !window.zokTest.state().pointerShown,
    {polling: 100, timeout: 90000});
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await cpuInState(page, browser, seconds, 'during the idle effect', true);
  const {other, hidden} = await hideBehindAnotherTab(browser, page);
  await cpuInState(page, browser, seconds,
    `during the idle effect, ${hidden ? 'the tab hidden' : 'another tab in front (the page not hidden)'}`,
    true);
  // The same with the sound held: what the game's own passes cost.
  await page.evaluate(() => {
    const audio = Module.zokPage.audio;
    audio.allowed = false;
    if (audio.context) audio.context.suspend();
  });
  await cpuInState(page, browser, seconds, 'during the idle effect, hidden, Web Audio held', true);
  await other.close();
}

async function main() {
  sizes();
  const server = await serveFolder(config.web);
  const browser = await launchBrowser(loadPuppeteer(tools), findChromium());
  const seconds = Number(config.seconds);
  try {
    const blank = await browser.newPage();
    await blank.goto('about:blank');
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const idle = await cpuShare(browser, seconds);
    await blank.close();
    console.log(`browser CPU over ${seconds} s showing an empty page: ${idle.toFixed(1)} % of one core`);

    const designedAt = await designedTable(browser, server);
    let page = null;
    for (let run = 1; run <= Number(config.runs); run++) {
      if (page) await page.close();
      page = await tableRun(browser, server, seconds, designedAt);
    }
    // How late the browser gives the host its turn back, over waits of
    // assorted lengths (the host's waits end within a frame by this).
    const late = await page.evaluate(async () => {
      const lateness = [];
      for (let i = 0; i < 300; i++) {
        const ms = 0.5 + (i % 37) * 0.7, start = performance.now();
        await Module.zokPage.turn(ms);
        lateness.push(performance.now() - start - ms);
      }
      lateness.sort((a, b) => a - b);
      return {mean: lateness.reduce((a, b) => a + b) / lateness.length,
        median: lateness[150], max: lateness[299]};
    });
    console.log(`a turn of the browser for 0.5-25.7 ms comes back late by: mean ${late.mean.toFixed(2)} ms,` +
      ` median ${late.median.toFixed(2)} ms, max ${late.max.toFixed(2)} ms`);
    await idleEffect(page, browser, seconds);
  } finally {
    await browser.close();
    await server.close();
  }
}

await main();
