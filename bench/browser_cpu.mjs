// The CPU a browser uses, all its processes together, for the browser
// figures.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';

// CPU seconds (user + system) of each process of a process tree, by pid.
function treeCpuByPid(rootPid) {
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
  const found = new Map();
  for (const [pid, s] of stats) if (inTree(pid)) found.set(pid, s.cpu / ticks);
  return found;
}

// CPU seconds (user + system) of a process and all its descendants.
export function treeCpuSeconds(rootPid) {
  let total = 0;
  for (const seconds of treeCpuByPid(rootPid).values()) total += seconds;
  return total;
}

// What a browser process is, from its command line: browser, renderer, gpu,
// or the utility's service (audio, network, storage...).
function processKind(pid) {
  let words = [];
  // Chromium rewrites its command line as one line of words.
  try { words = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/); } catch (e) { return 'gone'; }
  const value = (name) => (words.find((w) => w.startsWith(`--${name}=`)) || '').slice(name.length + 3);
  const type = value('type');
  if (!type) return 'browser';
  if (type !== 'utility') return type.replace('-process', '');
  return value('utility-sub-type').replace(/\.mojom\..*$/, '') || 'utility';
}

// As cpuShare, and the share of each kind of process (percent of one core).
export async function cpuShareByKind(browser, seconds) {
  const pid = browser.process().pid;
  const before = treeCpuByPid(pid), start = performance.now();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = treeCpuByPid(pid);
  const wall = (performance.now() - start) / 1000;
  const byKind = {};
  let total = 0;
  for (const [p, cpu] of after) {
    const used = cpu - (before.get(p) || 0);
    const kind = processKind(p);
    byKind[kind] = (byKind[kind] || 0) + 100 * used / wall;
    total += 100 * used / wall;
  }
  return {share: total, byKind};
}

// The browser's share of one core over `seconds` (percent); runs
// `eachSecond` at the end of every second, when given.
export async function cpuShare(browser, seconds, eachSecond = null) {
  const pid = browser.process().pid;
  const before = treeCpuSeconds(pid), start = performance.now();
  for (let s = 1; s <= seconds; s++) {
    await new Promise((resolve) => setTimeout(resolve, start + s * 1000 - performance.now()));
    if (eachSecond) await eachSecond();
  }
  const wall = (performance.now() - start) / 1000;
  return 100 * (treeCpuSeconds(pid) - before) / wall;
}

// Hides `page` as a player does, behind another tab brought to the front;
// resolves to that tab and whether the page now counts as hidden.
export async function hideBehindAnotherTab(browser, page) {
  const other = await browser.newPage();
  await other.goto('about:blank');
  await other.bringToFront();
  return {other, hidden: await page.evaluate(() => document.hidden)};
}
