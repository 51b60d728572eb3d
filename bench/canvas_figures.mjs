// Ways of drawing a moving picture into a canvas, side by side: the browser's
// CPU (all its processes) while bench/canvas_figures.html moves small boxes
// of a 640x480 picture shown at 1280x960 each animation frame, drawn in each
// way, the ways taken in turn in every round so that the machine's load
// falls on all alike. Prints figures, judges nothing.
//   node bench/canvas_figures.mjs --tools build-web/test-tools [--rounds N] [--seconds S]
//     [--boxes N] [--ways a,b,...]
import path from 'node:path';
import {parseArgs} from 'node:util';

import {cpuShare} from './browser_cpu.mjs';
import {findChromium, launchBrowser, loadPuppeteer} from '../tests/web/support/browser.mjs';
import {serveFolder} from '../tests/web/support/server.mjs';

const allWays = ['still', 'frames-only', 'no-drawing', 'boxes', 'desynchronized', 'will-read', 'bounding-box',
  'whole', 'timer', 'smooth', 'unscaled', 'doubled', 'bitmaps', 'bitmap-box', 'another-canvas', 'webgl',
  'webgl-1280'];
const {values: config} = parseArgs({options: {
  tools: {type: 'string', default: 'build-web/test-tools'}, rounds: {type: 'string', default: '3'},
  seconds: {type: 'string', default: '8'}, boxes: {type: 'string', default: '30'},
  ways: {type: 'string', default: allWays.join(',')},
}});
const ways = config.ways.split(',');
const seconds = Number(config.seconds);

async function measure(browser, server, way) {
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1000});
  await page.goto(`${server.url}canvas_figures.html?way=${way}&boxes=${config.boxes}`);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const before = await page.evaluate(() => window.framesDrawn);
  const share = await cpuShare(browser, seconds);
  const frames = (await page.evaluate(() => window.framesDrawn)) - before;
  await page.close();
  return {share, rate: frames / seconds};
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const server = await serveFolder(path.dirname(new URL(import.meta.url).pathname));
  const browser = await launchBrowser(loadPuppeteer(config.tools), findChromium());
  const figures = new Map(ways.map((way) => [way, []]));
  try {
    for (let round = 1; round <= Number(config.rounds); round++) {
      for (const way of ways) figures.get(way).push(await measure(browser, server, way));
    }
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`browser CPU, % of one core, ${config.boxes} boxes a frame, ${seconds} s a run`);
  for (const [way, runs] of figures) {
    console.log(`${way.padEnd(15)} median ${median(runs.map((r) => r.share)).toFixed(1).padStart(5)}` +
      `  runs ${runs.map((r) => r.share.toFixed(1)).join(' ')}` +
      `  (frames a second ${runs.map((r) => r.rate.toFixed(0)).join(' ')})`);
  }
}

await main();
