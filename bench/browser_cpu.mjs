// The CPU a browser uses, all its processes together, for the browser
// figures.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';

// CPU seconds (user + system) of a process and all its descendants.
export function treeCpuSeconds(rootPid) {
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
