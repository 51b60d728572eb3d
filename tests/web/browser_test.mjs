// The game in a web page, in headless Chromium: in the page's test mode the
// same input at the same virtual times as the headless runner's gives the
// same pictures, through the start-up, a few moves at the table and the
// Escape ending, and the live region beside the canvas says what the headless
// runner's speech log holds; the canvas fits the page by a whole factor; a high-score
// record stored in the browser survives a reload and is listed with the next
// match's; damaged graphics data is reported on the page in the game's words;
// and in real time the program deals, with sound once the user has clicked,
// and waits at the table until Escape.
//   node browser_test.mjs --zok BUILD/zok --web WEB_BUILD --tools TOOLS --work DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {parseArgs} from 'node:util';

import {findChromium, launchBrowser, loadPuppeteer} from './support/browser.mjs';
import {pictureDifference, readPaletteDigits} from './support/png.mjs';
import {playInPage, runHeadless} from './support/scenario.mjs';
import {serveFolder} from './support/server.mjs';
import {cardPoint, humanHand, readTrace} from './support/trace.mjs';

const {values: config} = parseArgs({options: {
  zok: {type: 'string'}, web: {type: 'string'}, tools: {type: 'string'}, work: {type: 'string'},
}});
const clock = '09:30:00';
let server, browser;

before(async () => {
  const chromium = findChromium();
  assert.ok(chromium, 'no Chromium found: install Debian\'s chromium or set ZOK_CHROMIUM');
  server = await serveFolder(config.web);
  browser = await launchBrowser(loadPuppeteer(config.tools), chromium);
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// A page of 1400 x 1000 CSS pixels: the canvas at factor 2, 1280 x 960; a
// mouse and a touch screen. A test that stores files opens its pages in a
// browser context of its own, whose storage starts empty.
async function openPage(query, context = browser) {
  const page = await context.newPage();
  await page.setViewport({width: 1400, height: 1000, hasTouch: true});
  page.on('pageerror', (error) => console.log('page error:', error.message));
  await loadPage(page, query);
  return page;
}

async function loadPage(page, query) {
  await page.goto(server.url + 'zok.html' + query);
  await page.waitForFunction(() => window.zokTest, {polling: 10});
}

// Evaluates in the page as a script of its own would, not as a user's
// gesture (puppeteer's evaluate counts as one, and lets the page play sound).
async function evaluateUngestured(page, expression) {
  const session = await page.createCDPSession();
  try {
    const {result} = await session.send('Runtime.evaluate',
      {expression, returnByValue: true, userGesture: false});
    return result.value;
  } finally {
    await session.detach();
  }
}

function workFolder(name) {
  const folder = path.join(config.work, name);
  fs.rmSync(folder, {recursive: true, force: true});
  fs.mkdirSync(folder, {recursive: true});
  return folder;
}

// Plays the steps in the page and compares every shot with the headless
// runner's picture of the same name in `folder`; `atShot(name)` runs in the
// page's hold after the comparison.
async function playAndCompare(page, steps, folder, atShot = async () => {}) {
  const compared = [];
  await playInPage(page, steps, async (name, picture) => {
    const expected = readPaletteDigits(path.join(folder, `${name}.png`));
    const difference = pictureDifference(expected, picture);
    assert.equal(difference.count, 0,
      `shot ${name}: ${difference.count} pixels differ, first ${JSON.stringify(difference.first)}`);
    compared.push(name);
    await atShot(name);
  });
  assert.deepEqual(compared, steps.filter((s) => s.shot).map((s) => s.shot));
}

async function programEnds(page) {
  await page.waitForFunction(() => window.zokTest.exitStatus() !== null, {polling: 10});
  return page.evaluate(() => window.zokTest.exitStatus());
}

// The start-up answered by keys: the melody question during the title, the
// three instruction screens once their prompts blink, the name and level
// Profi; the deal is done by 53 s.
function startUp(name = 'an') {
  return [
    {at: 5, key: 'j'},
    {at: 20, key: 'x'},
    {at: 23, key: 'x'},
    {at: 28, key: 'x'},
    {at: 31, type: name},
    {at: 31, key: 'enter'},
    {at: 32, key: 'p'},
  ];
}

// Escape during the human's turn: the position until a key, then the
// high-score table with the match's record until Escape ends the program.
function escapeEnding(at) {
  return [
    {at, key: 'esc'},
    {at: at + 4, shot: 'escape-ending'},
    {at: at + 5, key: 'space'},
    {at: at + 6, shot: 'high-scores'},
    {at: at + 7, key: 'esc'},
  ];
}

// The moves are found from the headless runner's trace of the game so far:
// the human's hand in order, and when the game has gone quiet.
const movesClock = '09:31:00';
const stack = [348, 240];
const weiterButton = [475, 275];
const colourBox = [221, 240];

// Runs the steps headless with a trace and 15 s after them: the human's hand
// then, and the first whole second at least `quietSeconds` after the last
// event and the last step, when the next move can come.
function settle(steps, folder, quietSeconds) {
  const trace = path.join(folder, 'trace.txt');
  const run = runHeadless(config.zok, steps, folder,
    {args: ['--clock', movesClock, '--trace', trace], tail: 15});
  assert.equal(run.status, 0, run.stderr);
  const events = readTrace(trace);
  const last = Math.max(events.at(-1).at, ...steps.map((s) => s.at));
  return {hand: humanHand(events), at: Math.ceil(last + quietSeconds)};
}

// At 09:31:00 the deal turns up a yellow 8 and gives the human, who begins,
// red Stop, red 0, yellow 6, yellow 2, green 5, green 2 and a Farbwechsel.
// A click lays the yellow 6 (the card under the pointer shows in the
// magnifier first, and the shot "laying" catches it in flight); the computer
// answers with a yellow 7. A touch on the stack draws a blue 9, a click on
// Weiter passes, and the computer lays a yellow 4. A click lays the
// Farbwechsel, two left clicks on the colour box step it from red to green
// and a right click takes green; the computer draws a green Seitenwechsel,
// lays it, a red Seitenwechsel and a red 8. Then a right click on a card,
// the mouse off the canvas and keys, all of which the table ignores (its
// own keys are left out), and the Escape ending.
function planMoves(folder) {
  const steps = [
    {at: 0.5, shot: 'loading'},
    {at: 12, shot: 'title'},
    ...startUp(),
    {at: 45, shot: 'dealing'},
    {at: 53, move: [100, 300]},
    {at: 53, shot: 'table'},
  ];
  let s = settle(steps, folder, 1);
  const six = cardPoint(s.hand, '6/2');
  steps.push({at: s.at, move: six}, {at: s.at + 0.5, shot: 'magnifier'},
    {at: s.at + 1, click: six}, {at: s.at + 1.2, shot: 'laying'});
  s = settle(steps, folder, 2);
  steps.push({at: s.at, shot: 'answered'},
    {at: s.at, touchStart: stack}, {at: s.at + 0.1, touchEnd: stack}, {at: s.at + 0.5, shot: 'drawing'});
  s = settle(steps, folder, 1);
  steps.push({at: s.at, shot: 'drawn'}, {at: s.at, click: weiterButton});
  s = settle(steps, folder, 2);
  const wild = cardPoint(s.hand, '12/5');
  steps.push({at: s.at, shot: 'passed'}, {at: s.at, click: wild},
    {at: s.at + 2, click: colourBox}, {at: s.at + 3, click: colourBox},
    {at: s.at + 3.5, shot: 'colour-box'}, {at: s.at + 4, click: colourBox, button: 'right'});
  s = settle(steps, folder, 2);
  steps.push({at: s.at, shot: 'coloured'},
    {at: s.at + 1, click: cardPoint(s.hand, '0/1'), button: 'right'},
    {at: s.at + 1.5, moveBeside: 'left', to: [0, 200]},
    {at: s.at + 1.5, shot: 'beside'},
    ...['x', 'ä', 'ß', 'up', 'down', 'space'].map((key) => ({at: s.at + 2, key})),
    {at: s.at + 2.5, shot: 'after-keys'},
    ...escapeEnding(s.at + 3));
  return steps;
}

// What the human did in the game, as the trace tells it.
function humanMoves(events) {
  return events.filter((e) => e.fields[0] === 'human' && ['play', 'draw', 'color', 'zok'].includes(e.event))
    .map((e) => [e.event, ...e.fields].join(' '));
}

test('moves with the mouse, a touch and keys give the headless runner\'s pictures', async () => {
  const folder = workFolder('moves');
  const steps = planMoves(path.join(folder, 'plan'));
  const trace = path.join(folder, 'trace.txt');
  const speechLog = path.join(folder, 'speech.txt');
  const headless = runHeadless(config.zok, steps, folder,
    {args: ['--clock', movesClock, '--trace', trace, '--speech-log', speechLog]});
  assert.equal(headless.status, 0, headless.stderr);
  assert.deepEqual(humanMoves(readTrace(trace)),
    ['play human 6/2', 'draw human move 9/4', 'play human 12/5', 'color human 3'],
    'the moves the test means to make');
  // Storage of its own: the high-score table lists this match's record only.
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(`?virtual=1&clock=${movesClock}`, context);
    await page.evaluate(() => {
      window.contextMenusLeft = 0;
      window.addEventListener('contextmenu', (e) => { if (!e.defaultPrevented) window.contextMenusLeft++; });
    });
    await playAndCompare(page, steps, folder);
    assert.equal(await programEnds(page), 0, 'Escape ends the program');
    // The live region said what the headless runner's speech log holds, at the same times.
    const logged = readSpeechLog(speechLog);
    assert.ok(logged.some(([, text]) => text.startsWith('Du legst')), 'the log has the card laid');
    assert.deepEqual(await spokenInPage(page), logged);
    assert.equal(await page.evaluate(() => window.zokTest.speechRegion()), logged.at(-1)[1]);
    assert.match(await page.evaluate(() => window.zokTest.message()), /beendet/);
    assert.equal(await page.evaluate(() => window.contextMenusLeft), 0, 'the context menu stays shut');
  } finally {
    await context.close();
  }
});

// The announcements as the headless runner's speech log holds them: [seconds, text].
function readSpeechLog(file) {
  return fs.readFileSync(file, 'utf8').split('\n').filter((line) => line)
    .map((line) => [Number(line.slice(0, line.indexOf(' '))), line.slice(line.indexOf(' ') + 1)]);
}

async function spokenInPage(page) {
  const spoken = await page.evaluate(() => window.zokTest.spoken());
  return spoken.map(([at, text]) => [Math.round(at * 1000) / 1000, text]);
}

test('the table\'s keys move the cursor and draw in the page, and the live region says so', async () => {
  const folder = workFolder('keys');
  const steps = [...startUp(), {at: 53, key: 'home'}, {at: 54, key: 'right'}, {at: 55, key: 's'},
    {at: 58, shot: 'drawn-by-key'}, ...escapeEnding(60)];
  const speechLog = path.join(folder, 'speech.txt');
  const headless = runHeadless(config.zok, steps, folder,
    {args: ['--clock', movesClock, '--speech-log', speechLog]});
  assert.equal(headless.status, 0, headless.stderr);
  const logged = readSpeechLog(speechLog);
  for (const said of [/, 1 von 7\.$/, /, 2 von 7\.$/, /^Du ziehst /]) {
    assert.ok(logged.some(([, text]) => said.test(text)), `the log has ${said}`);
  }
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(`?virtual=1&clock=${movesClock}`, context);
    await playAndCompare(page, steps, folder);
    assert.equal(await programEnds(page), 0, 'Escape ends the program');
    assert.deepEqual(await spokenInPage(page), logged);
    assert.equal(await page.evaluate(() => document.getElementById('speech').getAttribute('role')),
      'status');
  } finally {
    await context.close();
  }
});

test('the canvas takes the largest whole factor that fits the page, with crisp pixels', async () => {
  const page = await openPage(`?virtual=1&clock=${clock}`);
  const canvasSize = () => page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    return [rect.width, rect.height, getComputedStyle(canvas).imageRendering];
  });
  assert.deepEqual(await canvasSize(), [1280, 960, 'pixelated']);
  for (const [width, height, expected] of [[1279, 1000, [640, 480]], [2000, 1500, [1920, 1440]],
    [320, 400, [320, 240]]]) {
    await page.setViewport({width, height, hasTouch: true});
    await page.waitForFunction((w) => document.getElementById('canvas').getBoundingClientRect().width === w,
      {polling: 10, timeout: 5000}, expected[0]);
    assert.deepEqual((await canvasSize()).slice(0, 2), expected, `a page of ${width} x ${height}`);
  }
  // Let run on freely, the host's state stays readable.
  await page.evaluate(() => window.zokTest.runUntil(Infinity));
  assert.equal(await page.evaluate(() => window.zokTest.state().horizon), null);
  await page.close();
});

// Two sessions, each the start-up and the Escape ending, on one drive C: for
// the headless runner and in one browser's storage for the page, which is
// loaded again between them. The file the page reads at each high-score
// table is the headless runner's, byte for byte (the second name has a code
// page 437 letter), and the second table lists both records.
test('a stored high-score record survives a reload and is listed with the next match\'s', async () => {
  const folder = workFolder('records');
  const dataHome = path.join(folder, 'home');
  const scoreFile = 'C:/ZOK/scorev2.dat';
  const sessions = [['09:30:00', 'an'], ['10:15:00', 'jö']].map(([sessionClock, name], i) => {
    const shots = path.join(folder, `session-${i + 1}`);
    const steps = [...startUp(name), ...escapeEnding(54)];
    const headless = runHeadless(config.zok, steps, shots, {args: ['--clock', sessionClock], dataHome});
    assert.equal(headless.status, 0, headless.stderr);
    const records = fs.readFileSync(path.join(dataHome, 'zok', 'scorev2.dat'), 'latin1');
    return {clock: sessionClock, steps, shots, records};
  });
  assert.equal(sessions[1].records.length, 2 * 51);
  assert.ok(sessions[1].records.startsWith(sessions[0].records));
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(`?virtual=1&clock=${sessions[0].clock}`, context);
    assert.equal(await page.evaluate((f) => window.zokTest.readFile(f), scoreFile), null, 'no records yet');
    for (const [i, session] of sessions.entries()) {
      if (i > 0) {
        await loadPage(page, `?virtual=1&clock=${session.clock}`);
        assert.equal(await page.evaluate(() => window.zokTest.readFile('c:/zok/SCOREV2.DAT')),
          sessions[i - 1].records, 'the stored records after loading the page again');
      }
      await playAndCompare(page, session.steps, session.shots, async (name) => {
        if (name !== 'high-scores') return;
        assert.equal(await page.evaluate((f) => window.zokTest.readFile(f), scoreFile), session.records);
      });
      assert.equal(await programEnds(page), 0);
      await page.waitForFunction(() => window.zokTest.filesSaved() >= 1, {polling: 10, timeout: 10000});
      assert.equal(await page.evaluate(() => window.zokTest.filesFailed()), 0);
    }
    assert.equal(await page.evaluate((f) => window.zokTest.readFile(f), scoreFile), null,
      'the page functions reach an ended program no more');
  } finally {
    await context.close();
  }
});

// The package of graphics data with plusvier.dat cut short: its numbers end
// early, the rest of the file is blank lines.
function damagedPackage(folder) {
  const script = fs.readFileSync(path.join(config.web, 'zok.js'), 'utf8');
  const entry = /"filename":"\/zok\/data\/plusvier\.dat","start":(\d+),"end":(\d+)/.exec(script);
  assert.ok(entry, 'zok.js lists plusvier.dat in its package');
  const [start, end] = [Number(entry[1]), Number(entry[2])];
  const bytes = fs.readFileSync(path.join(config.web, 'zok.data'));
  const keep = bytes.subarray(start, end).toString('latin1').indexOf('\n', 2000) + 1;
  bytes.fill('\n'.charCodeAt(0), start + keep, end);
  fs.mkdirSync(path.join(folder, 'drive', 'zok'), {recursive: true});
  for (const name of ['zokdat.dat', 'weitzok.dat']) {
    fs.copyFileSync(path.join(config.web, 'data', name), path.join(folder, 'drive', 'zok', name));
  }
  fs.writeFileSync(path.join(folder, 'drive', 'zok', 'plusvier.dat'), bytes.subarray(start, end));
  return bytes;
}

test('damaged graphics data is reported on the page in the game\'s words', async () => {
  const folder = workFolder('damaged');
  server.replace('zok.data', damagedPackage(folder));
  try {
    const headless = runHeadless(config.zok, [{at: 60, shot: 'end'}], folder,
      {args: ['--clock', clock, '--drive-c', path.join(folder, 'drive')]});
    assert.equal(headless.status, 1);
    const report = /^zok: (.*)$/m.exec(headless.stderr)[1];
    assert.match(report, /^Input past end of file in C:\/ZOK\/plusvier\.dat$/i);
    const page = await openPage(`?virtual=1&clock=${clock}`);
    await page.evaluate(() => window.zokTest.runUntil(Infinity));
    await page.waitForFunction(() => window.zokTest.exitStatus() !== null, {polling: 10});
    assert.equal(await page.evaluate(() => window.zokTest.exitStatus()), 1);
    assert.equal(await page.evaluate(() => window.zokTest.message()), report);
    await page.close();
  } finally {
    server.replace('zok.data', null);
  }
});

test('in real time the program starts, deals with sound and waits at the table until Escape', async () => {
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1000});
  await page.goto(server.url + 'zok.html');
  const sound = () => evaluateUngestured(page, 'window.zokTest && window.zokTest.sound()');
  for (let tries = 0; !(await sound()) && tries < 500; tries++) {
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  assert.equal((await sound()).playing, false, 'no sound before the user did anything');
  // The first click lets the browser play sound; the deal's tones then sound.
  await page.mouse.click(700, 500);
  await page.waitForFunction(() => window.zokTest.sound().playing, {polling: 10, timeout: 5000});
  // "p" answers every start-up question (melodies on, each instruction
  // screen, a name of seventeen p's, which ends the entry by itself, level
  // Profi) and is ignored at the table, where the pointer appears.
  const started = Date.now();
  while (!(await page.evaluate(() => window.zokTest.state().pointerShown))) {
    assert.ok(Date.now() - started < 120000, 'the table appears within two minutes');
    await page.keyboard.press('p');
    await new Promise((resolve) => setTimeout(resolve, 300));
  }
  const {frames} = await page.evaluate(() => window.zokTest.state());
  assert.ok(frames > 100, `the deal was animated (${frames} pictures)`);
  const played = await page.evaluate(() => window.zokTest.sound());
  assert.ok(played.renderedFrames > 48000, `the speaker ran (${played.renderedFrames} frames)`);
  assert.ok(played.peak > 0.2 && played.peak < 0.3, `the tones sounded (peak ${played.peak})`);
  // Escape leaves the match; the position is shown until a key, then the
  // high-score table until Escape.
  const leaving = Date.now();
  while ((await page.evaluate(() => window.zokTest.exitStatus())) === null) {
    assert.ok(Date.now() - leaving < 20000, 'the program ends within 20 s of Escape');
    await page.keyboard.press('Escape');
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  assert.equal(await page.evaluate(() => window.zokTest.exitStatus()), 0);
  await page.close();
});
