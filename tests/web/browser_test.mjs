// The game in a web page, in headless Chromium: in the page's test mode the
// same input at the same virtual times as the headless runner's gives the
// same pictures; the canvas fits the page by a whole factor; a file the game
// writes on drive C: survives a reload;
// damaged graphics data is reported on the page in the game's words; and in
// real time the program deals, with sound once the user has clicked, and
// waits at the table until Escape.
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
// mouse and a touch screen.
async function openPage(query) {
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1000, hasTouch: true});
  page.on('pageerror', (error) => console.log('page error:', error.message));
  await page.goto(server.url + 'zok.html' + query);
  await page.waitForFunction(() => window.zokTest, {polling: 10});
  return page;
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

// The loading screen, the title with the melody answer typed meanwhile, the
// instruction screens dismissed, a name and the level, the deal under way,
// the dealt table with the pointer over it, a left and a right click, a tap,
// the mouse off the canvas on the left, keys the table ignores, Escape with
// the position shown, a key, the high-score table, and Escape.
const tableScenario = [
  {at: 0.5, shot: 'loading'},
  {at: 5, key: 'j'},
  {at: 12, shot: 'title'},
  {at: 20, key: 'x'},
  {at: 23, key: 'x'},
  {at: 28, key: 'x'},
  {at: 31, type: 'an'},
  {at: 31, key: 'enter'},
  {at: 32, key: 'p'},
  {at: 45, shot: 'dealing'},
  {at: 53, move: [100, 300]},
  {at: 53, shot: 'table'},
  {at: 54, click: [330, 240]},
  {at: 54.5, press: [480, 220], button: 'right'},
  {at: 54.6, release: [480, 220], button: 'right'},
  {at: 54.7, touchStart: [250, 400]},
  {at: 54.7, shot: 'touch'},
  {at: 54.8, touchEnd: [250, 400]},
  {at: 55, move: [600, 470]},
  {at: 55, shot: 'corner'},
  {at: 55.5, moveBeside: 'left', to: [0, 200]},
  {at: 55.5, shot: 'beside'},
  {at: 56, key: 'x'},
  {at: 56, key: 'ä'},
  {at: 56, key: 'ß'},
  {at: 56, key: 'left'},
  {at: 56, key: 'home'},
  {at: 56, key: 'enter'},
  {at: 56.5, shot: 'after-key'},
  {at: 57, key: 'esc'},
  {at: 61, shot: 'escape-ending'},
  {at: 62, key: 'space'},
  {at: 63, shot: 'high-scores'},
  {at: 64, key: 'esc'},
];

test('the page shows the headless runner\'s pictures for the same input', async () => {
  const folder = workFolder('table');
  const headless = runHeadless(config.zok, tableScenario, folder, ['--clock', clock]);
  assert.equal(headless.status, 0, headless.stderr);
  const page = await openPage(`?virtual=1&clock=${clock}`);
  await page.evaluate(() => {
    window.contextMenusLeft = 0;
    window.addEventListener('contextmenu', (e) => { if (!e.defaultPrevented) window.contextMenusLeft++; });
  });
  const compared = [];
  await playInPage(page, tableScenario, (name, picture) => {
    const expected = readPaletteDigits(path.join(folder, `${name}.png`));
    const difference = pictureDifference(expected, picture);
    assert.equal(difference.count, 0,
      `shot ${name}: ${difference.count} pixels differ, first ${JSON.stringify(difference.first)}`);
    compared.push(name);
  });
  assert.deepEqual(compared, tableScenario.filter((s) => s.shot).map((s) => s.shot));
  await page.waitForFunction(() => window.zokTest.exitStatus() !== null, {polling: 10});
  assert.equal(await page.evaluate(() => window.zokTest.exitStatus()), 0, 'Escape ends the program');
  assert.match(await page.evaluate(() => window.zokTest.message()), /beendet/);
  assert.equal(await page.evaluate(() => window.contextMenusLeft), 0, 'the context menu stays shut');
  await page.close();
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
  await page.close();
});

test('a file the game appends on drive C: survives a reload', async () => {
  const page = await openPage(`?virtual=1&clock=${clock}`);
  const record = `WEBTEST ${Date.now()}`.padEnd(51, ' ');
  for (let i = 0; i < 2; i++) {
    assert.equal(await page.evaluate((r) => window.zokTest.appendFile('C:/ZOK/webtest.dat', r), record), '');
  }
  await page.waitForFunction(() => window.zokTest.filesSaved() >= 2, {polling: 10, timeout: 10000});
  assert.equal(await page.evaluate(() => window.zokTest.filesFailed()), 0);
  await page.reload();
  await page.waitForFunction(() => window.zokTest, {polling: 10});
  assert.equal(await page.evaluate(() => window.zokTest.readFile('c:/zok/WEBTEST.DAT')), record + record);
  assert.equal(await page.evaluate(() => window.zokTest.readFile('C:/ZOK/none.dat')), null);
  assert.match(await page.evaluate(() => window.zokTest.appendFile('D:/x.dat', 'x')), /^Path not found/);
  await page.close();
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
      ['--clock', clock, '--drive-c', path.join(folder, 'drive')]);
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
