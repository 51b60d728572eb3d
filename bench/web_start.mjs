// The game page's start-up answered by keys at set host times, shared by the
// browser figures.
//
// The answers, each a second or more after its screen's prompt shows
// (bench_start_up_bench prints when they show): melodies on during the
// title, the three instruction screens, the name "an", level Profi (the last
// key, where the deal begins).
export const answers = [[5, 'j'], [20, 'x'], [23, 'x'], [29, 'x'], [31, 'a'], [31, 'n'], [31, 'enter'],
  [33, 'p']].map(([at, key]) => ({at, key}));
// bench/deal_pace.sh's, so that the clock's ticks fall alike.
export const startClock = '09:30:00';

// Each key once the host's clock has reached its time; how late the keys
// came at most, and the host time just after the last one (host seconds).
export async function answerStartUp(page) {
  let late = 0, lastAt = 0;
  for (const {at, key} of answers) {
    await page.waitForFunction((t) => window.zokTest && window.zokTest.state().now >= t,
      {polling: 2, timeout: 60000}, at);
    await page.keyboard.press(key === 'enter' ? 'Enter' : key);
    lastAt = await page.evaluate(() => window.zokTest.state().now);
    late = Math.max(late, lastAt - at);
  }
  return {late, levelAnsweredAt: lastAt};
}
