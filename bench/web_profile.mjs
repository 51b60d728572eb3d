// Where the page's own thread spends its time during the idle effect in
// front: the DevTools protocol's sampling profiler over the page's renderer
// thread (JavaScript, WebAssembly and the browser calls they make), each
// function's share of the wall time, the most first. "(idle)" is the thread
// waiting, "(program)" the browser's own work on it (style, layout, paint,
// its compositing hand-over). The WebAssembly functions have names in a build
// linked with --profiling-funcs. Prints figures, judges nothing.
//   node bench/web_profile.mjs --web build-web --tools build-web/test-tools [--seconds S] [--top N]
import {parseArgs} from 'node:util';

import {answerStartUp, startClock} from './web_start.mjs';
import {findChromium, launchBrowser, loadPuppeteer} from '../tests/web/support/browser.mjs';
import {serveFolder} from '../tests/web/support/server.mjs';

const {values: config} = parseArgs({options: {
  web: {type: 'string', default: 'build-web'}, tools: {type: 'string', default: 'build-web/test-tools'},
  seconds: {type: 'string', default: '8'}, top: {type: 'string', default: '30'},
}});
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Self time (ms) of each function of a profile, by name and place.
function selfTimes(profile) {
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const times = new Map();
  profile.samples.forEach((id, i) => {
    const frame = nodes.get(id).callFrame;
    const name = `${frame.functionName || '(anonymous)'}` +
      (frame.url ? ` ${frame.url.split('/').pop()}` : '');
    times.set(name, (times.get(name) || 0) + (profile.timeDeltas[i] || 0) / 1000);
  });
  return times;
}

async function main() {
  const server = await serveFolder(config.web);
  const browser = await launchBrowser(loadPuppeteer(config.tools), findChromium());
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1400, height: 1000});
    await page.goto(server.url + `zok.html?clock=${startClock}`);
    await answerStartUp(page);
    await page.waitForFunction(() => window.zokTest.state().pointerShownAt >= 0,
      {polling: 50, timeout: 120000});
    await page.waitForFunction(() => !window.zokTest.state().pointerShown, {polling: 100, timeout: 90000});
    await pause(1000);
    const session = await page.createCDPSession();
    await session.send('Profiler.enable');
    await session.send('Profiler.setSamplingInterval', {interval: 200});
    await session.send('Profiler.start');
    await pause(Number(config.seconds) * 1000);
    const {profile} = await session.send('Profiler.stop');
    const wallMs = (profile.endTime - profile.startTime) / 1000;
    const sorted = [...selfTimes(profile)].sort((a, b) => b[1] - a[1]);
    const busy = sorted.filter(([name]) => name !== '(idle)').reduce((sum, [, ms]) => sum + ms, 0);
    console.log(`the page's thread during the idle effect, ${(wallMs / 1000).toFixed(1)} s:` +
      ` busy ${(100 * busy / wallMs).toFixed(2)} % of the time`);
    for (const [name, ms] of sorted.slice(0, Number(config.top))) {
      console.log(`${(100 * ms / wallMs).toFixed(2).padStart(6)} %  ${name}`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

await main();
