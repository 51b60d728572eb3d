// The game in a web page, in headless Chromium: in the page's test mode the
// same input at the same virtual times as the headless runner's gives the
// same pictures, through the start-up, a few moves at the table and the
// Escape ending, with the mouse and keys and, on a phone, by touch alone,
// and the live region beside the canvas says what the headless runner's
// speech log holds;
// the picture fills the page at any size and density, crisp at whole
// factors; a high-score record stored in the browser survives a reload and
// is listed with the next match's, two tabs keep both their records, and a
// save that storage refuses is reported and kept for a retry; damaged
// graphics data and a missing or truncated zok.wasm are reported on the
// page; in English the page reaches the high-score table with English
// texts and keeps the choice; in an iframe of another origin a click gives
// the game the keys; after one visit the page starts offline; web_server.py sends the
// compressed copies; and in real time the program deals, with sound through
// an audio worklet once the user has clicked, which rests while silent, and
// waits at the table until Escape.
//   node browser_test.mjs --zok BUILD/zok --web WEB_BUILD --tools TOOLS --work DIR
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {parseArgs} from 'node:util';

import {findChromium, launchBrowser, loadPuppeteer} from './support/browser.mjs';
import {pictureDifference, readPaletteDigits, readRgbPng} from './support/png.mjs';
import {playInPage, runHeadless, runUntil, touchable} from './support/scenario.mjs';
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
// answers with a yellow 7. A tap on the stack draws a blue 9, a click on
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
    {at: s.at, tap: stack}, {at: s.at + 0.5, shot: 'drawing'});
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

// The same match by touch alone, as on a phone: the key buttons answer the
// melody question, the instruction screens and the level, and give the
// Escapes, the name comes from the device's keyboard through the page's
// field, taps lay the cards, draw and pass, a long press takes the colour in
// the box, and a tap on the picture answers the Escape ending's blinking
// prompt (its click is shorter than a blink). The melody question is
// answered as soon as it is asked (at 15.433 s; within the same frame, so
// the rest of the start-up keeps the times of the keys typed ahead).
function planTouchMatch(folder) {
  // The phone's picture: 390 CSS pixels for 640.
  const at = (point) => touchable(point, 390 / 640);
  const steps = [
    {at: 12, shot: 'title'},
    {at: 15.44, shot: 'melody'},
    {at: 15.44, touchKey: 'j'},
    {at: 19.5, shot: 'card-values'},
    {at: 20, touchKey: ' '},
    {at: 23, touchKey: ' '},
    {at: 28, touchKey: ' '},
    {at: 30.5, shot: 'name'},
    {at: 31, touchType: 'an'},
    {at: 31, touchKey: 'Enter'},
    {at: 31.5, shot: 'level'},
    {at: 32, touchKey: 'P'},
    {at: 45, shot: 'dealing'},
    {at: 53, shot: 'table'},
  ];
  let s = settle(steps, folder, 1);
  steps.push({at: s.at, tap: at(cardPoint(s.hand, '6/2'))}, {at: s.at + 0.2, shot: 'laying'});
  s = settle(steps, folder, 2);
  steps.push({at: s.at, shot: 'answered'}, {at: s.at, tap: at(stack)},
    {at: s.at + 0.5, shot: 'drawing'});
  s = settle(steps, folder, 1);
  steps.push({at: s.at, shot: 'drawn'}, {at: s.at, tap: at(weiterButton)});
  s = settle(steps, folder, 2);
  steps.push({at: s.at, shot: 'passed'}, {at: s.at, tap: at(cardPoint(s.hand, '12/5'))},
    {at: s.at + 2, tap: at(colourBox)}, {at: s.at + 3, tap: at(colourBox)},
    {at: s.at + 3.5, shot: 'colour-box'}, {at: s.at + 4, holdStart: at(colourBox)},
    {at: s.at + 4.5, holdEnd: at(colourBox)});
  s = settle(steps, folder, 2);
  steps.push({at: s.at, shot: 'coloured'}, {at: s.at + 1, touchKey: 'Escape'},
    {at: s.at + 5, shot: 'escape-ending'}, {at: s.at + 6, tap: at([320, 240])},
    {at: s.at + 7, shot: 'high-scores'}, {at: s.at + 8, touchKey: 'Escape'});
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
    assert.match(await page.evaluate(() => window.zokTest.message()), /beendet/);
    assert.equal(await page.evaluate(() => window.contextMenusLeft), 0, 'the context menu stays shut');
    // The live region said what the headless runner's speech log holds, at the same times.
    const logged = readSpeechLog(speechLog);
    assert.ok(logged.some(([, text]) => text.startsWith('Du legst')), 'the log has the card laid');
    assert.deepEqual(await spokenInPage(page), logged);
    assert.equal(await page.evaluate(() => window.zokTest.speechRegion()), logged.at(-1)[1]);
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

// Resolves once the file is there and whole (a download is written under
// another name first).
async function downloaded(file) {
  for (let i = 0; i < 200 && !fs.existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
  assert.ok(fs.existsSync(file), `no download ${file}`);
  return fs.readFileSync(file, 'utf8');
}

test('a session recorded in the page and downloaded replays headless to the same trace', async () => {
  const folder = workFolder('recorded');
  const steps = planMoves(path.join(folder, 'plan'));
  const trace = path.join(folder, 'trace.txt');
  const headless = runHeadless(config.zok, steps, folder,
    {args: ['--clock', movesClock, '--trace', trace]});
  assert.equal(headless.status, 0, headless.stderr);
  const downloads = path.join(folder, 'downloads');
  fs.mkdirSync(downloads);
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(`?virtual=1&clock=${movesClock}&record=1`, context);
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior',
      {behavior: 'allow', downloadPath: downloads, browserContextId: context.id});
    await playInPage(page, steps, async () => {});
    assert.equal(await programEnds(page), 0, 'Escape ends the program');
    await page.click('#save-recording');
    const recording = await downloaded(path.join(downloads, 'zok-recording.txt'));
    assert.match(recording,
      /^zok-recording 3\nclock 34260\ndate 01-01-2000\nlanguage de\nstart full\nspeech off\n/);
    const replayTrace = path.join(folder, 'replay-trace.txt');
    const replay = spawnSync(config.zok, ['--headless', '--replay',
      path.join(downloads, 'zok-recording.txt'), '--trace', replayTrace],
    {encoding: 'utf8', env: {...process.env, XDG_DATA_HOME: workFolder('recorded-replay')}});
    assert.equal(replay.status, 0, replay.stderr);
    assert.deepEqual(fs.readFileSync(replayTrace, 'utf8').split('\n'),
      fs.readFileSync(trace, 'utf8').split('\n'));
  } finally {
    await context.close();
  }
});

test('a recording keeps the address\'s language and quick start, which its replay needs no option for', async () => {
  const folder = workFolder('recorded-choices');
  const downloads = path.join(folder, 'downloads');
  fs.mkdirSync(downloads);
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(`?virtual=1&clock=${movesClock}&record=1&lang=en&quick=1`, context);
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior',
      {behavior: 'allow', downloadPath: downloads, browserContextId: context.id});
    await runUntil(page, 12);
    await page.click('#save-recording');
    const file = path.join(downloads, 'zok-recording.txt');
    const recording = await downloaded(file);
    assert.match(recording, /^zok-recording 3\n.*\n.*\nlanguage en en\nstart quick\nspeech off\n/);
    const textLog = path.join(folder, 'replay-text.txt');
    const replay = spawnSync(config.zok, ['--headless', '--replay', file, '--text-log', textLog],
      {encoding: 'utf8',
        env: {...process.env, LANG: 'de_DE.UTF-8', XDG_DATA_HOME: workFolder('choices-replay')}});
    assert.equal(replay.status, 0, replay.stderr);
    // English, and no title: the melody question follows the loading screen
    // (a fresh profile remembers no answer).
    assert.deepEqual(fs.readFileSync(textLog, 'latin1').split('\n').slice(0, 3),
      ['big Reading graphics data .....', 'big Reading graphics data .....',
        'big With music  y / n']);
  } finally {
    await context.close();
  }
});

test('a phone plays a match by touch alone, from the melody question to the high-score table', async () => {
  const folder = workFolder('touch');
  const steps = planTouchMatch(path.join(folder, 'plan'));
  const trace = path.join(folder, 'trace.txt');
  const headless = runHeadless(config.zok, steps, folder, {args: ['--clock', movesClock, '--trace', trace]});
  assert.equal(headless.status, 0, headless.stderr);
  assert.deepEqual(humanMoves(readTrace(trace)),
    ['play human 6/2', 'draw human move 9/4', 'play human 12/5', 'color human 3'],
    'the moves the test means to make');
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true,
      isMobile: true});
    await loadPage(page, `?virtual=1&clock=${movesClock}`);
    assert.equal(await page.evaluate(() => document.getElementById('touch-keys').hidden), false,
      'the touch keys are shown on a touch screen');
    const bar = await page.evaluate(() => document.getElementById('touch-keys').getBoundingClientRect().top);
    const picture = await canvasBox(page);
    assert.ok(bar >= picture.top + picture.height, 'the touch keys lie below the picture');
    await playAndCompare(page, steps, folder, (name) => expectAnswersAt(page, name, germanAnswers));
    assert.equal(await programEnds(page), 0, 'Escape ends the program');
    assert.deepEqual(screensOffered(await page.evaluate(() => window.zokTest.answersShown())),
      offersOfAMatch(germanAnswers), 'each screen\'s buttons, in order');
    const records = await page.evaluate(() => window.zokTest.readFile('C:/ZOK/scorev2.dat'));
    assert.equal(records, null, 'the ended program is reached no more');
  } finally {
    await context.close();
  }
});

// The touch buttons each screen shows: the keys its question names, in the
// game's language; none where no key is read.
const germanAnswers = {
  title: '', melody: 'j n', 'card-values': 'Taste( )', rules: 'Taste( )', controls: 'Taste( )',
  name: '[field] \u21b5(Enter)', level: 'A P', dealing: '', table: 'Esc(Escape)',
  laying: 'Esc(Escape)', 'colour-box': 'Esc(Escape)', 'escape-ending': 'Taste( )',
  'high-scores': 'Esc(Escape)',
};
const englishAnswers = {
  ...germanAnswers, melody: 'y n', 'card-values': 'Any key( )', rules: 'Any key( )',
  controls: 'Any key( )', level: 'B P', 'escape-ending': 'Any key( )',
};

// What the panel offers through a start-up, the human's turns, an Escape
// and the high-score table, each offer withdrawn ('') before the next.
function offersOfAMatch(answers) {
  return [answers.melody, answers['card-values'], answers.rules, answers.controls, answers.name,
    answers.level, answers.table, answers['escape-ending'], answers['high-scores'], '']
    .flatMap((offer) => [offer, '']).slice(0, -1);
}

async function expectAnswersAt(page, shot, answers) {
  if (!(shot in answers)) return;
  assert.equal(await page.evaluate(() => window.zokTest.answersNow()), answers[shot],
    `the buttons at ${shot}`);
}

// The panel's offers in order, each followed by none ('') as its screen
// stops reading keys, and one more none as the program ends; the human's
// turns at the table in a row (Escape, then none while the computer moves)
// as one.
function screensOffered(shown) {
  const screens = [];
  for (let i = 0; i < shown.length; i += 2) {
    const pair = shown.slice(i, i + 2);
    const turnAgain = pair[0] === 'Esc(Escape)' && screens.at(-2) === pair[0];
    if (!turnAgain) screens.push(...pair);
  }
  return screens;
}

async function canvasBox(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    return {left: rect.left, top: rect.top, width: rect.width, height: rect.height,
      rendering: getComputedStyle(canvas).imageRendering};
  });
}

// Every picture pixel of the screenshot's canvas is a uniform square of
// `factor` device pixels, in the picture's colour: the count of those that
// are not.
async function blurredPixels(page, factor) {
  const picture = await page.evaluate(() => window.zokTest.picture());
  const box = await canvasBox(page);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const shot = readRgbPng(Buffer.from(await page.screenshot({encoding: 'binary'})));
  const left = Math.round(box.left * ratio), top = Math.round(box.top * ratio);
  const rgb = paletteRgb();
  let blurred = 0;
  for (let y = 0; y < 480; y++) {
    for (let x = 0; x < 640; x++) {
      const expected = rgb[parseInt(picture[y * 640 + x], 16)];
      let uniform = true;
      for (let dy = 0; dy < factor && uniform; dy++) {
        for (let dx = 0; dx < factor; dx++) {
          if (shot.colour(left + x * factor + dx, top + y * factor + dy) !== expected) {
            uniform = false;
            break;
          }
        }
      }
      if (!uniform) blurred++;
    }
  }
  return blurred;
}

function paletteRgb() {
  return [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];
}

// The views of a desktop, two laptops at 125 % and 150 % and a phone both
// ways up: the picture's CSS size, with the space the panel leaves it (56
// CSS pixels beside or below). A whole factor of device pixels where it
// fills 85 % of that space, else the largest picture that fits.
test('the picture fills the page at any size and density, with crisp pixels at whole factors', async () => {
  const page = await openPage(`?virtual=1&clock=${clock}`);
  await runUntil(page, 12);
  const views = [
    {width: 1920, height: 1080, ratio: 1, expected: [1280, 960], factor: 2},
    {width: 1536, height: 754, ratio: 1.25, expected: [754 * 4 / 3, 754]},
    {width: 1280, height: 610, ratio: 1.5, expected: [610 * 4 / 3, 610]},
    {width: 390, height: 844, ratio: 3, expected: [390, 292.5], mobile: true},
    {width: 844, height: 390, ratio: 3, expected: [520, 390], mobile: true},
    {width: 1336, height: 1000, ratio: 2, expected: [1280, 960], factor: 4},
  ];
  for (const view of views) {
    await page.setViewport({width: view.width, height: view.height, deviceScaleFactor: view.ratio,
      hasTouch: true, isMobile: !!view.mobile});
    // The page lays the picture out after the resize; wait until its size and
    // its place have both settled, however busy the machine.
    await page.waitForFunction((w, h) => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return Math.abs(r.width - w) < 0.01 && Math.abs(r.height - h) < 0.01 && r.left >= 0 &&
        r.top >= 0 && r.right <= window.innerWidth + 0.01 && r.bottom <= window.innerHeight + 0.01;
    }, {polling: 10, timeout: 30000}, view.expected[0], view.expected[1]);
    const box = await canvasBox(page);
    console.log(`# view ${view.width} x ${view.height} at ${view.ratio}: picture ` +
      `${box.width.toFixed(2)} x ${box.height.toFixed(2)} CSS pixels`);
    const name = `a view of ${view.width} x ${view.height} at ${view.ratio}`;
    assert.ok(Math.abs(box.height - view.expected[1]) < 0.01, `${name}: height ${box.height}`);
    assert.equal(box.rendering, 'pixelated', name);
    assert.ok(box.left >= 0 && box.top >= 0 && box.left + box.width <= view.width + 0.01 &&
      box.top + box.height <= view.height + 0.01, `${name}: the picture lies inside the view`);
    if (view.factor) assert.equal(await blurredPixels(page, view.factor), 0, `${name}: crisp`);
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

// In English (?lang=en): the start-up, a dealt table and the Escape ending
// to the high-score table, the same pictures as the headless runner's with
// --lang en, whose every text cell and big-letter line is an English text
// of the catalog. The choice is kept in the page's storage: loaded again
// without ?lang the page still speaks English, and its switch to Deutsch
// loads it in German.
test('in English the page reaches the high-score table with English texts, and keeps the choice', async () => {
  const folder = workFolder('english');
  const shots = path.join(folder, 'session');
  const textLog = path.join(folder, 'big_letters.txt');
  const steps = [
    ...startUp('an'), {at: 19.5, shot: 'card-values'}, {at: 22.5, shot: 'rules'},
    {at: 27.5, shot: 'controls'}, {at: 31.5, shot: 'level'}, {at: 53, shot: 'table'},
    ...escapeEnding(54),
  ].sort((a, b) => a.at - b.at);
  const headless = runHeadless(config.zok, steps, shots,
    {args: ['--clock', clock, '--lang', 'en', '--text-log', textLog]});
  assert.equal(headless.status, 0, headless.stderr);
  const source = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
  const texts = spawnSync('python3', [path.join(source, 'tests/program/screen_texts.py'), 'check',
    'en', path.join(source, 'po/en.po'), '/usr/share/consolefonts/default8x16.psf.gz', textLog,
    '--name', 'AN', '--name', 'R I X - M O L', '--name', 'FENO', '--name', 'ZOK',
    ...steps.filter((s) => s.shot).map((s) => path.join(shots, `${s.shot}.png`))],
  {encoding: 'utf8'});
  assert.equal(texts.status, 0, `texts that are not English: ${texts.stdout}${texts.stderr}`);
  const melody = (language, args) => {
    const run = runHeadless(config.zok, [{at: 16, shot: 'melody'}], path.join(folder, language),
      {args: ['--clock', clock, ...args]});
    assert.equal(run.status, 0, run.stderr);
    return run.folder;
  };
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(`?virtual=1&clock=${clock}&lang=en`, context);
    await playAndCompare(page, steps, shots, (name) => expectAnswersAt(page, name, englishAnswers));
    assert.equal(await programEnds(page), 0);
    assert.deepEqual(screensOffered(await page.evaluate(() => window.zokTest.answersShown())),
      offersOfAMatch(englishAnswers), 'each screen\'s buttons, in order');
    await page.waitForFunction(() => window.zokTest.filesSaved() >= 1, {polling: 10, timeout: 10000});
    await loadPage(page, `?virtual=1&clock=${clock}`);
    await playAndCompare(page, [{at: 16, shot: 'melody'}], melody('en', ['--lang', 'en']),
      (name) => expectAnswersAt(page, name, englishAnswers));
    await Promise.all([page.waitForNavigation(), page.click('#language a[hreflang="de"]')]);
    assert.match(page.url(), /[?&]lang=de(&|$)/);
    assert.match(page.url(), /[?&]virtual=1(&|$)/);
    await page.waitForFunction(() => window.zokTest, {polling: 10});
    await playAndCompare(page, [{at: 16, shot: 'melody'}], melody('de', []),
      (name) => expectAnswersAt(page, name, germanAnswers));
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
    // The page shows the screen's report; standard error adds the host file.
    const report = /^zok: (.*?)(?: \(.*\))?$/m.exec(headless.stderr)[1];
    assert.match(report, /^Input past end of file in C:\/ZOK\/plusvier\.dat$/i);
    // A context of its own: no service worker from before hands out the whole package.
    const context = await browser.createBrowserContext();
    const page = await openPage(`?virtual=1&clock=${clock}`, context);
    await page.evaluate(() => window.zokTest.runUntil(Infinity));
    await page.waitForFunction(() => window.zokTest.exitStatus() !== null, {polling: 10});
    assert.equal(await page.evaluate(() => window.zokTest.exitStatus()), 1);
    assert.equal(await page.evaluate(() => window.zokTest.message()), report);
    await context.close();
  } finally {
    server.restore('zok.data');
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
  // However busy the machine, the deal's flights show more than the table's
  // first picture (how many depends on how often the browser draws).
  const {frames} = await page.evaluate(() => window.zokTest.state());
  assert.ok(frames > 1, `the deal was animated (${frames} pictures)`);
  const played = await page.evaluate(() => window.zokTest.sound());
  assert.ok(played.renderedFrames > 48000, `the speaker ran (${played.renderedFrames} frames)`);
  assert.ok(played.peak > 0.2 && played.peak < 0.3, `the tones sounded (peak ${played.peak})`);
  assert.equal(played.worklet, true, 'the speaker is an audio worklet');
  // At the table the speaker is silent: the audio context is suspended, and
  // the next tone resumes it.
  await page.waitForFunction(() => window.zokTest.sound().suspends >= 1 &&
    window.zokTest.sound().state === 'suspended', {polling: 50, timeout: 20000});
  await page.evaluate(() => Module.zokPage.audio.toneQueued(50));
  await page.waitForFunction(() => window.zokTest.sound().resumes >= 1 &&
    window.zokTest.sound().state === 'running', {polling: 50, timeout: 5000});
  await hiddenTabDrawsNothing(page);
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

// Behind another tab the page draws nothing: the pointer moved there is
// taken in by the program, and the canvas keeps the picture from before;
// in front again, the canvas shows the picture of now.
async function hiddenTabDrawsNothing(page) {
  const canvasIsCurrent = () => window.zokTest.picture() === window.zokTest.hostPicture();
  await page.waitForFunction(canvasIsCurrent, {polling: 100, timeout: 10000});
  const before = await page.evaluate(() => window.zokTest.state());
  const other = await browser.newPage();
  await other.goto('about:blank');
  await other.bringToFront();
  await page.waitForFunction(() => window.zokTest.hidden(), {polling: 50, timeout: 10000});
  const framesHidden = (await page.evaluate(() => window.zokTest.state())).frames;
  const canvasHidden = await page.evaluate(() => window.zokTest.picture());
  await page.mouse.move(300, 200);
  await page.waitForFunction((x) => window.zokTest.state().x !== x, {polling: 50, timeout: 10000},
    before.x);
  // A second of the game's polls and waits behind the other tab.
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const hidden = await page.evaluate(() => ({state: window.zokTest.state(),
    canvas: window.zokTest.picture(), now: window.zokTest.hostPicture()}));
  assert.equal(hidden.state.frames, framesHidden, 'no picture went to a hidden page');
  assert.equal(hidden.canvas, canvasHidden, 'the hidden canvas kept its picture');
  assert.notEqual(hidden.now, canvasHidden, 'the pointer moved in the program\'s picture');
  await page.bringToFront();
  await other.close();
  await page.waitForFunction(() => !window.zokTest.hidden(), {polling: 50, timeout: 10000});
  await page.waitForFunction(canvasIsCurrent, {polling: 100, timeout: 10000});
}

// The page's text before the program runs: the loading line, or the report.
function loadingText(page) {
  return page.evaluate(() => {
    const loading = document.getElementById('loading');
    return loading ? loading.textContent : '';
  });
}

test('a missing or truncated zok.wasm is reported on the page in German and English', async () => {
  const whole = fs.readFileSync(path.join(config.web, 'zok.wasm'));
  for (const [name, bytes] of [['missing', null], ['truncated', whole.subarray(0, whole.length >> 1)]]) {
    server.replace('zok.wasm', bytes);
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(server.url + 'zok.html?virtual=1');
      await page.waitForFunction(() => /could not be loaded/.test(
        (document.getElementById('loading') || {}).textContent || ''), {polling: 20, timeout: 10000});
      const text = await loadingText(page);
      assert.match(text, /ZOK konnte nicht geladen werden/, `${name}: German`);
      assert.match(text, /ZOK could not be loaded/, `${name}: English`);
    } finally {
      await context.close();
      server.restore('zok.wasm');
    }
  }
});

test('embedded in a page of another origin, a click on the picture lets the keys reach the game', async () => {
  // 127.0.0.1 and localhost are two origins of one server.
  const frameUrl = server.url + 'zok.html?virtual=1';
  const outer = server.url.replace('127.0.0.1', 'localhost') + 'outer.html';
  const frameServer = await serveFolder(config.web, {pages: {
    'outer.html': `<!doctype html><title>outer</title><p>outer page</p>
      <iframe src="${frameUrl}" width="800" height="600"></iframe>`}});
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({width: 1000, height: 800});
    await page.goto(outer.replace(server.url.replace('127.0.0.1', 'localhost'),
      frameServer.url.replace('127.0.0.1', 'localhost')));
    const frame = await (await page.waitForSelector('iframe')).contentFrame();
    await frame.waitForFunction(() => window.zokTest && window.zokTest.held(), {polling: 10});
    const box = await (await frame.$('#canvas')).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.keyboard.press('x');
    await frame.waitForFunction(() => {
      window.zokTest.takeInput();
      return window.zokTest.state().keys.length > 0;
    }, {polling: 10, timeout: 5000});
    assert.deepEqual(await frame.evaluate(() => window.zokTest.state().keys), [[120]]);
  } finally {
    await context.close();
    await frameServer.close();
  }
});

test('after one visit the page starts offline and reaches the title', async () => {
  const folder = workFolder('offline');
  const headless = runHeadless(config.zok, [{at: 12, shot: 'title'}], folder, {args: ['--clock', clock]});
  assert.equal(headless.status, 0, headless.stderr);
  const ownServer = await serveFolder(config.web);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(ownServer.url + `zok.html?virtual=1&clock=${clock}`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cached = await page.evaluate(async () => {
      const names = await caches.keys();
      return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : -names.length;
    });
    assert.equal(cached, 8, 'one cache with the page\'s eight files');
    await ownServer.close();
    await page.goto(ownServer.url + `zok.html?virtual=1&clock=${clock}`);
    await page.waitForFunction(() => window.zokTest && window.zokTest.held(), {polling: 10, timeout: 20000});
    await runUntil(page, 12);
    const difference = pictureDifference(readPaletteDigits(path.join(folder, 'title.png')),
      await page.evaluate(() => window.zokTest.picture()));
    assert.equal(difference.count, 0, 'the title as the headless runner shows it');
  } finally {
    await context.close();
    await ownServer.close();
  }
});

test('scripts/web_server.py serves the compressed copies with their encoding', async () => {
  const {spawn} = await import('node:child_process');
  const script = path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'scripts',
    'web_server.py');
  const child = spawn('python3', [script, '--port', '0', '--directory', config.web],
    {stdio: ['ignore', 'pipe', 'ignore']});
  try {
    const url = await new Promise((resolve, reject) => {
      child.stdout.once('data', (data) => resolve(String(data).trim()));
      child.once('exit', (status) => reject(new Error(`the server ended with ${status}`)));
    });
    const zlib = await import('node:zlib');
    const http = await import('node:http');
    const fetchRaw = (name, encoding) => new Promise((resolve, reject) => {
      http.get(url + name, {headers: encoding ? {'Accept-Encoding': encoding} : {}}, (response) => {
        const chunks = [];
        response.on('data', (c) => chunks.push(c));
        response.on('end', () => resolve({headers: response.headers, body: Buffer.concat(chunks)}));
      }).on('error', reject);
    });
    let wire = 0, plain = 0;
    for (const name of ['zok.html', 'zok.js', 'zok.wasm', 'zok.data', 'sw.js', 'zok.webmanifest']) {
      const original = fs.readFileSync(path.join(config.web, name));
      for (const [accept, encoding, decode] of [['gzip, deflate, br', 'br', zlib.brotliDecompressSync],
        ['gzip', 'gzip', zlib.gunzipSync], ['', undefined, (b) => b]]) {
        const {headers, body} = await fetchRaw(name, accept);
        assert.equal(headers['content-encoding'], encoding, `${name} for "${accept}"`);
        assert.ok(decode(body).equals(original), `${name} for "${accept}": the file's bytes`);
        if (encoding === 'br') wire += body.length;
      }
      plain += original.length;
    }
    console.log(`# bytes on the wire with br: ${wire} of ${plain}`);
    const wasm = await fetchRaw('zok.wasm', 'br');
    assert.equal(wasm.headers['content-type'], 'application/wasm');
  } finally {
    child.kill();
  }
});

// Two sessions of the start-up and the Escape ending, played headless on one
// data home: the second's table lists both records.
function twoSessions(folder) {
  const dataHome = path.join(folder, 'home');
  return [['09:30:00', 'an'], ['10:15:00', 'jö']].map(([sessionClock, name], i) => {
    const shots = path.join(folder, `session-${i + 1}`);
    const steps = [...startUp(name), ...escapeEnding(54)];
    const headless = runHeadless(config.zok, steps, shots, {args: ['--clock', sessionClock], dataHome});
    assert.equal(headless.status, 0, headless.stderr);
    const records = fs.readFileSync(path.join(dataHome, 'zok', 'scorev2.dat'), 'latin1');
    return {clock: sessionClock, steps, shots, records};
  });
}

// Tabs A and B open at once, each with the file as it was then (none). A
// plays; B is told and lists A's record; B plays, and its table and the
// store hold both.
test('two tabs of one origin each keep their record', async () => {
  const scoreFile = 'C:/ZOK/scorev2.dat';
  const sessions = twoSessions(workFolder('tabs'));
  const context = await browser.createBrowserContext();
  try {
    const tabs = [];
    for (const session of sessions) tabs.push(await openPage(`?virtual=1&clock=${session.clock}`, context));
    await playAndCompare(tabs[0], sessions[0].steps, sessions[0].shots);
    assert.equal(await programEnds(tabs[0]), 0);
    await tabs[0].waitForFunction(() => window.zokTest.filesSaved() >= 1, {polling: 10, timeout: 10000});
    await tabs[1].waitForFunction(() => window.zokTest.filesReceived() >= 1, {polling: 10, timeout: 10000});
    assert.equal(await tabs[1].evaluate((f) => window.zokTest.readFile(f), scoreFile), sessions[0].records,
      'the other tab has the record');
    await playAndCompare(tabs[1], sessions[1].steps, sessions[1].shots, async (name) => {
      if (name !== 'high-scores') return;
      assert.equal(await tabs[1].evaluate((f) => window.zokTest.readFile(f), scoreFile),
        sessions[1].records);
    });
    assert.equal(await programEnds(tabs[1]), 0);
    await tabs[1].waitForFunction(() => window.zokTest.filesSaved() >= 1, {polling: 10, timeout: 10000});
    await loadPage(tabs[0], '?virtual=1');
    assert.equal(await tabs[0].evaluate((f) => window.zokTest.readFile(f), scoreFile), sessions[1].records,
      'the store holds both records');
  } finally {
    await context.close();
  }
});

// Storage refuses the write: the page says so in red as the native build's
// "Disk full" does, keeps the record, and stores it when asked again.
test('a save that storage refuses is reported and the record kept for a retry', async () => {
  const scoreFile = 'C:/ZOK/scorev2.dat';
  const [session] = twoSessions(workFolder('refused'));
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(`?virtual=1&clock=${session.clock}`, context);
    await page.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await playAndCompare(page, session.steps, session.shots);
    assert.equal(await programEnds(page), 0);
    await page.waitForFunction(() => window.zokTest.filesFailed() >= 1, {polling: 10, timeout: 10000});
    const shown = await page.evaluate(() => {
      const report = document.getElementById('save-failure');
      return {text: report.textContent, colour: getComputedStyle(report).backgroundColor,
        visible: report.getBoundingClientRect().height > 0,
        retry: !document.getElementById('retry-save').hidden};
    });
    assert.match(shown.text, /^Disk full: der Rekord wurde nicht gespeichert.*QuotaExceededError/);
    assert.deepEqual([shown.colour, shown.visible, shown.retry], ['rgb(170, 0, 0)', true, true]);
    assert.equal(await page.evaluate((f) => window.zokTest.readFile(f), scoreFile), null,
      'the ended program is reached no more');
    await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
    await page.click('#retry-save');
    await page.waitForFunction(() => window.zokTest.filesSaved() >= 1, {polling: 10, timeout: 10000});
    assert.equal(await page.evaluate(() => document.getElementById('retry-save').hidden), true);
    await loadPage(page, '?virtual=1');
    assert.equal(await page.evaluate((f) => window.zokTest.readFile(f), scoreFile), session.records,
      'the record is stored after the retry');
  } finally {
    await context.close();
  }
});
