// A scenario: steps at virtual times, played alike by the headless runner (as
// a script) and in the page's test mode (real pointer and key events through
// the page, taking effect at the same virtual times). Steps, in time order:
//   {at, move: [x, y]}                      the pointer to picture pixel (x, y)
//   {at, moveBeside: 'left'|'right'|'above'|'below', to: [x, y]}
//                                           the mouse off the canvas; the
//                                           pointer stays at its edge, (x, y)
//   {at, press: [x, y], button}             'left' (default) or 'right'
//   {at, release: [x, y], button}
//   {at, tap: [x, y]}                       a finger down, and up 0.1 s later:
//                                           a left click as it leaves
//   {at, holdStart: [x, y]}, {at, holdEnd: [x, y]}
//                                           a long press: the right button from
//                                           the start until the finger leaves
//   {at, touchKey: 'j' | ' ' | 'Escape' ...}   the page's key button
//   {at, touchType: TEXT}                   typed with the device's keyboard
//                                           into the page's name field
//   {at, click: [x, y], button}             press, and release 0.1 s later, as
//                                           the script's click
//   {at, key: 'esc' | 'enter' | 'x' ...}
//   {at, type: TEXT}                        its characters as keys
//   {at, shot: NAME}                        the picture, compared
import fs from 'node:fs';
import path from 'node:path';
import {spawnSync} from 'node:child_process';

const pageKeys = {esc: 'Escape', enter: 'Enter', backspace: 'Backspace', tab: 'Tab',
  space: ' ', left: 'ArrowLeft', right: 'ArrowRight', up: 'ArrowUp', down: 'ArrowDown',
  home: 'Home', end: 'End', ins: 'Insert', del: 'Delete'};
const buttonBits = {left: 1, right: 2};
// What the game receives for a key: its character in code page 437, or 0 and
// the scan code.
const gameKeys = {esc: [27], enter: [13], backspace: [8], tab: [9], space: [32], home: [0, 71],
  up: [0, 72], left: [0, 75], right: [0, 77], end: [0, 79], down: [0, 80], ins: [0, 82],
  del: [0, 83], 'ä': [0x84], 'ö': [0x94], 'ü': [0x81], 'Ä': [0x8e], 'Ö': [0x99], 'Ü': [0x9a],
  'ß': [0xe1]};

// The headless runner's key for the page's key buttons.
const touchKeyNames = {' ': 'space', Escape: 'esc', Enter: 'enter'};
// A tap's finger rests this long; its click comes as it leaves and holds
// the button as long as a script's click.
const tapSeconds = 0.1;
const tapReleaseSeconds = 0.1;

// Clicks and typed text as the presses, releases and keys they are made of.
function expanded(steps) {
  const out = [];
  for (const step of steps) {
    if (step.tap && step.headless) {
      out.push({at: step.at, move: step.tap, headless: true});
      out.push({at: step.at + tapSeconds, press: step.tap, headless: true});
      out.push({at: step.at + tapSeconds + tapReleaseSeconds, release: step.tap, headless: true});
    } else if (step.tap) {
      out.push({at: step.at, tapDown: step.tap});
      out.push({at: step.at + tapSeconds, tapUp: step.tap});
    } else if (step.touchType !== undefined && step.headless) {
      for (const character of step.touchType) out.push({at: step.at, key: character, headless: true});
    } else if (step.touchKey !== undefined && step.headless) {
      out.push({at: step.at, key: touchKeyNames[step.touchKey] || step.touchKey, headless: true});
    } else if (step.click) {
      out.push({at: step.at, press: step.click, button: step.button});
      out.push({at: step.at + 0.1, release: step.click, button: step.button});
    } else if (step.type !== undefined) {
      for (const character of step.type) out.push({at: step.at, key: character === ' ' ? 'space' : character});
    } else {
      out.push(step);
    }
  }
  return out.sort((a, b) => a.at - b.at);
}

function groupsInTimeOrder(steps, forHeadless = false) {
  const groups = [];
  const marked = forHeadless ? steps.map((step) => ({...step, headless: true})) : steps;
  for (const step of expanded(marked)) {
    const last = groups[groups.length - 1];
    if (last && last.at === step.at) last.steps.push(step);
    else groups.push({at: step.at, steps: [step]});
  }
  return groups;
}

function scriptLines(step) {
  const button = step.button || 'left';
  if (step.move) return [`move ${step.move[0]} ${step.move[1]}`];
  if (step.moveBeside) return [`move ${step.to[0]} ${step.to[1]}`];
  if (step.press) return [`move ${step.press[0]} ${step.press[1]}`, `press ${button}`];
  if (step.release) return [`move ${step.release[0]} ${step.release[1]}`, 'release'];
  if (step.holdStart) return [`move ${step.holdStart[0]} ${step.holdStart[1]}`, 'press right'];
  if (step.holdEnd) return ['release'];
  if (step.key) return [`key ${step.key}`];
  if (step.shot) return [`shot ${step.shot}`];
  throw new Error(`unknown step ${JSON.stringify(step)}`);
}

// The scenario as a script of the headless runner; `tail` seconds are kept
// after the last step, so that the program acts on it before the script ends.
export function headlessScript(steps, tail = 1) {
  const lines = [];
  let now = 0;
  for (const group of groupsInTimeOrder(steps, true)) {
    const wait = group.at - now;
    // The runner adds up the waits as doubles; they must come to the very
    // time the page holds at.
    if (now + wait !== group.at) throw new Error(`${group.at} s is no sum of waits; take another time`);
    if (wait > 0) lines.push(`wait ${wait}`);
    now = group.at;
    for (const step of group.steps) lines.push(...scriptLines(step));
  }
  lines.push(`wait ${tail}`);
  return lines.join('\n') + '\n';
}

// Runs the headless runner on the scenario, with its shots in `folder`;
// resolves to its status, its standard error and the folder. Options: `args`
// for the runner, `dataHome` (default: the folder), whose zok folder is the
// user's part of drive C:, so that runs on one data home share their files,
// and `tail`, the seconds the runner goes on after the last step.
export function runHeadless(zok, steps, folder, {args = [], dataHome = folder, tail = 1} = {}) {
  fs.mkdirSync(folder, {recursive: true});
  const script = path.join(folder, 'scenario.txt');
  fs.writeFileSync(script, headlessScript(steps, tail));
  const run = spawnSync(zok, ['--headless', '--script', script, '--shot-dir', folder, ...args],
    {encoding: 'utf8', env: {...process.env, XDG_DATA_HOME: dataHome}});
  return {status: run.status, stderr: run.stderr, folder};
}

// Lets the host run on to `at` and waits until it holds there.
export async function runUntil(page, at) {
  await page.evaluate((t) => window.zokTest.runUntil(t), at);
  await page.waitForFunction((t) => window.zokTest.held() && window.zokTest.heldAt() >= t,
    {polling: 5, timeout: 30000}, at);
}

// The picture pixel a step ends at.
function pictureTarget(step) {
  return step.to || step.move || step.press || step.release || step.tapDown || step.tapUp ||
    step.holdStart || step.holdEnd;
}

// A touch lands on whole CSS pixels: on a picture scaled by less than 1 some
// picture pixels hold none. The nearest pixel that holds one, for a touch
// step's target, with `scale` CSS pixels a picture pixel from the canvas's
// top left corner at whole CSS pixels.
export function touchable(point, scale) {
  return point.map((v) => {
    for (const d of [0, 1, -1, 2, -2]) {
      const first = Math.ceil((v + d) * scale - 1e-9);
      if (first < (v + d + 1) * scale - 1e-9) return v + d;
    }
    return v;
  });
}

// Where the middle of picture pixel (x, y), or a point beside the canvas,
// is in the page; for a touch, the first whole CSS pixel on it.
async function clientPoint(page, step) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  const sx = rect.width / 640, sy = rect.height / 480;
  const [x, y] = pictureTarget(step);
  const touch = step.tapDown || step.tapUp || step.holdStart || step.holdEnd;
  const at = touch
    ? {x: Math.ceil(rect.left + x * sx - 1e-9), y: Math.ceil(rect.top + y * sy - 1e-9)}
    : {x: rect.left + (x + 0.5) * sx, y: rect.top + (y + 0.5) * sy};
  const offset = 20;
  if (step.moveBeside === 'left') at.x = rect.left - offset;
  if (step.moveBeside === 'right') at.x = rect.left + rect.width + offset;
  if (step.moveBeside === 'above') at.y = rect.top - offset;
  if (step.moveBeside === 'below') at.y = rect.top + rect.height + offset;
  return at;
}

// Waits until the host has taken the input in: the pointer at (x, y) with
// those buttons down.
async function pointerArrived(page, x, y, buttons) {
  await page.waitForFunction((px, py, b) => {
    window.zokTest.takeInput();
    const s = window.zokTest.state();
    return s.x === px && s.y === py && (b === null || s.buttons === b);
  }, {polling: 5, timeout: 5000}, x, y, buttons);
}

// Taps the middle of a page element (a key button, the name field).
async function tapElement(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

async function playTouchStep(page, step) {
  if (step.touchKey !== undefined) {
    return tapElement(page, `#touch-keys button[data-key="${step.touchKey === ' ' ? ' ' : step.touchKey}"]`);
  }
  if (step.touchType !== undefined) {
    await tapElement(page, '#name-entry');
    const session = await page.createCDPSession();
    for (const character of step.touchType) await session.send('Input.insertText', {text: character});
    await session.detach();
    return;
  }
  const point = await clientPoint(page, step);
  const [x, y] = pictureTarget(step);
  if (step.tapDown) {
    await page.touchscreen.touchStart(point.x, point.y);
    return pointerArrived(page, x, y, 0);
  }
  if (step.tapUp) {
    await page.touchscreen.touchEnd();
    return pointerArrived(page, x, y, 1);
  }
  if (step.holdStart) {
    await page.touchscreen.touchStart(point.x, point.y);
    // The long press becomes the right button after half a second, real time.
    await new Promise((resolve) => setTimeout(resolve, 700));
    return pointerArrived(page, x, y, 2);
  }
  await page.touchscreen.touchEnd();
  return pointerArrived(page, x, y, 0);
}

async function playStep(page, step, buttons, onShot) {
  const button = step.button || 'left';
  if (step.shot) {
    const picture = await page.evaluate(() => {
      window.zokTest.takeInput();
      return window.zokTest.picture();
    });
    return onShot(step.shot, picture);
  }
  if (step.key) return typeKey(page, step.key);
  if (step.tapDown || step.tapUp || step.holdStart || step.holdEnd || step.touchKey !== undefined ||
      step.touchType !== undefined) {
    return playTouchStep(page, step);
  }
  const point = await clientPoint(page, step);
  const [x, y] = pictureTarget(step);
  await page.mouse.move(point.x, point.y);
  if (step.press) {
    await page.mouse.down({button});
    buttons.down |= buttonBits[button];
  } else if (step.release) {
    await page.mouse.up({button});
    buttons.down &= ~buttonBits[button];
  }
  await pointerArrived(page, x, y, step.move || step.moveBeside ? null : buttons.down);
}

// A key as the keyboard sends it; characters beyond the US layout (ä, ß)
// as a German keyboard sends them.
async function typeKey(page, key) {
  if (pageKeys[key] || /^[\x20-\x7e]$/.test(key)) return page.keyboard.press(pageKeys[key] || key);
  const session = await page.createCDPSession();
  for (const type of ['keyDown', 'keyUp']) {
    await session.send('Input.dispatchKeyEvent', {type, key, text: type === 'keyDown' ? key : '',
      unmodifiedText: key});
  }
  await session.detach();
}

// Checks that the host has the group's keys waiting, as the game gets them.
async function keysArrived(page, group) {
  const names = group.steps.flatMap((s) => {
    if (s.key) return [s.key];
    if (s.touchKey !== undefined) return [touchKeyNames[s.touchKey] || s.touchKey];
    return s.touchType !== undefined ? [...s.touchType] : [];
  });
  const expected = names.map((key) => gameKeys[key] || [key.charCodeAt(0)]);
  if (expected.length === 0) return;
  await page.waitForFunction((count) => {
    window.zokTest.takeInput();
    return window.zokTest.state().keys.length >= count;
  }, {polling: 5, timeout: 5000}, expected.length);
  const keys = await page.evaluate(() => window.zokTest.state().keys);
  if (JSON.stringify(keys) !== JSON.stringify(expected)) {
    throw new Error(`keys at ${group.at}: the game got ${JSON.stringify(keys)}, ` +
      `not ${JSON.stringify(expected)}`);
  }
}

// Plays the scenario in a page loaded in the test mode; every shot goes to
// onShot(name, picture digits). Afterwards the host runs on freely.
export async function playInPage(page, steps, onShot) {
  await page.waitForFunction(() => window.zokTest && window.zokTest.held(), {polling: 5});
  const buttons = {down: 0};
  for (const group of groupsInTimeOrder(steps)) {
    await runUntil(page, group.at);
    for (const step of group.steps) await playStep(page, step, buttons, onShot);
    await keysArrived(page, group);
  }
  await page.evaluate(() => window.zokTest.runUntil(Infinity));
}
