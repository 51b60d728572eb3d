// What a hidden tab costs the browser, the game's page beside baselines in
// the same headless Chromium, hidden the same way (behind another tab), with
// the same CPU reckoning (all the browser's processes, and each kind of
// process): an empty page, a page with a timer 4 times a second, the same
// with an audio context suspended, running with nothing in it, and running
// a silent worklet (bench/hidden_baseline.html); then the game's page at the
// table before the idle effect and during the effect, hidden with its sound
// running and held, and the effect in front. With several web builds the
// builds take turns in each round, so that the machine's load falls on all
// alike. Prints figures, judges nothing.
//   node bench/hidden_figures.mjs --webs build-web[,other-build] --tools build-web/test-tools
//     [--rounds N] [--seconds S] [--no-baselines] [--as-player]
// Puppeteer's Chromium does not slow a hidden tab's timers; --as-player
// lets it, as a player's Chromium does (a wake-up a second at most, unless
// the page plays sound).
import path from 'node:path';
import {parseArgs} from 'node:util';

import {cpuShareByKind, hideBehindAnotherTab} from './browser_cpu.mjs';
import {answerStartUp, startClock} from './web_start.mjs';
import {findChromium, launchBrowser, loadPuppeteer} from '../tests/web/support/browser.mjs';
import {serveFolder} from '../tests/web/support/server.mjs';

const {values: config} = parseArgs({options: {
  webs: {type: 'string', default: 'build-web'}, tools: {type: 'string', default: 'build-web/test-tools'},
  rounds: {type: 'string', default: '2'}, seconds: {type: 'string', default: '10'},
  'no-baselines': {type: 'boolean', default: false}, 'as-player': {type: 'boolean', default: false},
}});
const webs = config.webs.split(',');
const seconds = Number(config.seconds);
const baselineWays = ['empty', 'timer', 'suspended', 'running', 'worklet'];
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// figures: name -> [{share, byKind, note}], in the order first measured.
const figures = new Map();
function record(name, measured, note = '') {
  if (!figures.has(name)) figures.set(name, []);
  figures.get(name).push({...measured, note});
}

async function baseline(browser, server, way) {
  const page = await browser.newPage();
  await page.goto(`${server.url}hidden_baseline.html?way=${way}`);
  await page.evaluate(() => window.setUp());
  const {other, hidden} = await hideBehindAnotherTab(browser, page);
  await pause(1500);
  const before = await page.evaluate(() => window.asked);
  const measured = await cpuShareByKind(browser, seconds);
  const state = await page.evaluate(() => ({asked: window.asked,
    audio: window.context ? window.context.state : 'none'}));
  record(`baseline ${way}`, measured, `${hidden ? 'hidden' : 'NOT hidden'}, audio ${state.audio}` +
    `, worklet asks ${((state.asked - before) / seconds).toFixed(0)}/s`);
  await other.close();
  await page.close();
}

// The page's counts a second over the measurement: the browser's turns, the
// game's polls and passes, pictures handed over and drawn.
async function counts(page) {
  return page.evaluate(() => {
    const state = window.zokTest.state(), c = window.zokTest.counts();
    return {turns: c.turns, handed: c.handed, drawn: c.drawn, polls: state.polls,
      passes: state.picturesSeen, pointerShown: state.pointerShown,
      audio: window.zokTest.sound().state, resumes: window.zokTest.sound().resumes};
  });
}

// How long the page's audio context has run (ms), counted from now on.
const countAudioRunning = (page) => page.evaluate(() => {
  const context = Module.zokPage.audio.context;
  if (!context) return;
  const running = {ms: 0, since: context.state === 'running' ? performance.now() : -1};
  window.audioRunning = () => running.ms + (running.since >= 0 ? performance.now() - running.since : 0);
  const counted = window.audioRunningCounted;
  window.audioRunningCounted = running;
  if (counted) return;
  context.addEventListener('statechange', () => {
    const now = window.audioRunningCounted;
    if (context.state === 'running' && now.since < 0) now.since = performance.now();
    if (context.state !== 'running' && now.since >= 0) {
      now.ms += performance.now() - now.since;
      now.since = -1;
    }
  });
});

async function gameState(browser, page, name, build) {
  await countAudioRunning(page);
  const first = await counts(page);
  const measured = await cpuShareByKind(browser, seconds);
  const last = await counts(page);
  const runningMs = await page.evaluate(() => (window.audioRunning ? window.audioRunning() : 0));
  const rate = (key) => ((last[key] - first[key]) / seconds).toFixed(0);
  record(`${name} [${build}]`, measured, `turns ${rate('turns')}/s, polls ${rate('polls')}/s,` +
    ` passes ${rate('passes')}/s, drawn ${rate('drawn')}/s, audio ${first.audio}->${last.audio},` +
    ` running ${(runningMs / 10 / seconds).toFixed(0)} % of the time, resumes` +
    ` ${last.resumes - first.resumes}, pointer ${last.pointerShown ? 'shown' : 'hidden'}`);
}

const holdSound = (page) => page.evaluate(() => {
  const audio = Module.zokPage.audio;
  audio.allowed = false;
  if (audio.context) return audio.context.suspend();
});
const letSound = (page) => page.evaluate(() => { Module.zokPage.audio.allowed = true; });
const runAudio = (page) => page.evaluate(() => Module.zokPage.audio.context.resume());

// The pointer over a card of the hand and off the hand row again: the game
// counts that as activity, and its idle effect starts 30 s later.
async function restartIdleTime(page) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, scale: r.width / 640};
  });
  for (const [x, y] of [[320, 405], [320, 250]]) {
    await page.mouse.move(rect.left + x * rect.scale, rect.top + y * rect.scale);
    await pause(300);
  }
}

// One game page of a build: hidden at the table (its audio context resting,
// then held running), then, in front until the idle effect runs, the effect
// in front, hidden with the sound as the game plays it, hidden with it held.
async function gameRun(browser, server, build) {
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1000});
  await page.goto(server.url + `zok.html?clock=${startClock}`);
  await answerStartUp(page);
  await page.waitForFunction(() => window.zokTest.state().pointerShownAt >= 0, {polling: 50, timeout: 120000});
  await pause(1500);
  await restartIdleTime(page);
  let {other} = await hideBehindAnotherTab(browser, page);
  await pause(1000);
  await gameState(browser, page, 'game hidden at the table, audio context resting', build);
  await other.close();
  await page.bringToFront();
  await restartIdleTime(page);
  ({other} = await hideBehindAnotherTab(browser, page));
  await runAudio(page);
  await pause(1000);
  await gameState(browser, page, 'game hidden at the table, audio context held running', build);
  await other.close();
  await page.bringToFront();
  await page.waitForFunction(() => !window.zokTest.state().pointerShown, {polling: 100, timeout: 90000});
  await pause(1000);
  await gameState(browser, page, 'game idle effect in front', build);
  ({other} = await hideBehindAnotherTab(browser, page));
  await pause(1000);
  await gameState(browser, page, 'game idle effect hidden, sound as played', build);
  await holdSound(page);
  await gameState(browser, page, 'game idle effect hidden, sound held', build);
  await letSound(page);
  await other.close();
  await page.close();
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function report() {
  console.log(`browser CPU, % of one core, all its processes, ${seconds} s a run` +
    ' (by kind of process: the median of each)');
  for (const [name, runs] of figures) {
    const shares = runs.map((r) => r.share);
    const kinds = [...new Set(runs.flatMap((r) => Object.keys(r.byKind)))].sort();
    const byKind = kinds.map((k) => `${k} ${median(runs.map((r) => r.byKind[k] || 0)).toFixed(2)}`)
      .filter((text) => !text.endsWith(' 0.00'));
    console.log(`${name}\n  median ${median(shares).toFixed(2)}, range ${Math.min(...shares).toFixed(2)}` +
      `-${Math.max(...shares).toFixed(2)}, runs ${shares.map((s) => s.toFixed(2)).join(' ')}` +
      `\n  by process: ${byKind.join(', ')}\n  ${runs.map((r) => r.note).join(' | ')}`);
  }
}

async function main() {
  const benchServer = await serveFolder(path.dirname(new URL(import.meta.url).pathname));
  const servers = [];
  for (const web of webs) servers.push(await serveFolder(web));
  const browser = await launchBrowser(loadPuppeteer(config.tools), findChromium(),
    {asPlayer: config['as-player']});
  if (config['as-player']) console.log('hidden tabs slowed as in a player\'s Chromium');
  try {
    for (let round = 1; round <= Number(config.rounds); round++) {
      if (!config['no-baselines']) {
        for (const way of baselineWays) await baseline(browser, benchServer, way);
      }
      for (let i = 0; i < webs.length; i++) await gameRun(browser, servers[i], webs[i]);
      console.error(`round ${round} done`);
    }
  } finally {
    await browser.close();
    for (const server of [benchServer, ...servers]) await server.close();
  }
  report();
}

await main();
