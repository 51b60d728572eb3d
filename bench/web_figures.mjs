// Figures of the web build in headless Chromium: the size of what a browser
// downloads, the time from loading the page to the loading screen, the pace
// of the deal (host seconds from the start to the dealt table, in real time),
// the browser's CPU use at the table with the pointer still, beside the same
// browser showing an empty page, and how late a turn of the browser comes
// back. Prints figures, judges nothing.
//   node bench/web_figures.mjs --web build-web --tools build-web/test-tools
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {parseArgs} from 'node:util';
import zlib from 'node:zlib';

import {findChromium, launchBrowser, loadPuppeteer} from '../tests/web/support/browser.mjs';
import {serveFolder} from '../tests/web/support/server.mjs';

const {values: config} = parseArgs({options: {
  web: {type: 'string', default: 'build-web'}, tools: {type: 'string'},
  seconds: {type: 'string', default: '10'},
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

// CPU seconds (user + system) of a process and all its descendants.
function treeCpuSeconds(rootPid) {
  const ticks = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));
  const stats = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const text = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.set(Number(entry), {parent: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12])});
    } catch (e) { /* gone meanwhile */ }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = stats.get(p) ? stats.get(p).parent : 0) if (p === rootPid) return true;
    return false;
  };
  let total = 0;
  for (const [pid, s] of stats) if (inTree(pid)) total += s.cpu;
  return total / ticks;
}

async function cpuShare(browser, seconds) {
  const pid = browser.process().pid;
  const before = treeCpuSeconds(pid), start = performance.now();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const wall = (performance.now() - start) / 1000;
  return 100 * (treeCpuSeconds(pid) - before) / wall;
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

    const page = await browser.newPage();
    await page.setViewport({width: 1400, height: 1000});
    // The start clock of bench/deal_pace.sh, so that the clock's ticks fall alike.
    await page.goto(server.url + 'zok.html?clock=09:30:00');
    // The loading screen's frame is the first thing on row 75 of the picture.
    const loadingMs = await page.waitForFunction(() => {
      const c = document.getElementById('canvas').getContext('2d');
      const row = c.getImageData(60, 75, 540, 1).data;
      for (let i = 0; i < row.length; i += 4) if (row[i] || row[i + 1] || row[i + 2]) return performance.now();
      return false;
    }, {polling: 'raf', timeout: 60000}).then((handle) => handle.jsonValue());
    console.log(`page load to the loading screen: ${loadingMs.toFixed(0)} ms`);
    await page.waitForFunction(() => window.zokTest && window.zokTest.state().pointerShown,
      {polling: 50, timeout: 120000});
    const state = await page.evaluate(() => window.zokTest.state());
    console.log(`start to dealt table, web page (real time): ${state.pointerShownAt.toFixed(3)} s` +
      ` (${state.frames} pictures shown)`);
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const framesBefore = (await page.evaluate(() => window.zokTest.state())).frames;
    const atTable = await cpuShare(browser, seconds);
    const framesAfter = (await page.evaluate(() => window.zokTest.state())).frames;
    console.log(`browser CPU over ${seconds} s, all its processes: empty page ${idle.toFixed(1)} %,` +
      ` at the table with the pointer still ${atTable.toFixed(1)} % of one core` +
      ` (${framesAfter - framesBefore} pictures shown meanwhile)`);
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
  } finally {
    await browser.close();
    await server.close();
  }
}

await main();
