// The headless runner's trace (--trace FILE) as the browser test reads it:
// the game's events in order, the human's hand as the table shows it at
// rest, and the picture point where each card of it answers to a click.
import fs from 'node:fs';

// One event a line: the host time, the event, its fields, then the four
// counts of stack, hands and pile, which are left out here.
export function readTrace(file) {
  return fs.readFileSync(file, 'utf8').split('\n').filter((line) => line).map((line) => {
    const words = line.split(' ');
    return {at: Number(words[0]), event: words[1], fields: words.slice(2, -4)};
  });
}

const valueOf = (card) => Number(card.split('/')[0]);
const colourOf = (card) => Number(card.split('/')[1]);

// The table's order: colours red to blue, then the black cards; within a
// colour the values fall. Equal cards keep their order.
function sortedHand(cards) {
  return [...cards].sort((a, b) => colourOf(a) - colourOf(b) || valueOf(b) - valueOf(a));
}

// The human's cards ("value/colour") after the events, as the table shows
// them at rest.
export function humanHand(events) {
  let hand = [];
  for (const {event, fields} of events) {
    if (event === 'round-start') {
      hand = fields.slice(fields.indexOf('human:') + 1, fields.indexOf('computer:'));
    } else if (event === 'play' && fields[0] === 'human') {
      const at = hand.indexOf(fields[1]);
      if (at < 0) throw new Error(`the trace plays ${fields[1]}, which the hand ${hand} lacks`);
      hand.splice(at, 1);
    } else if (event === 'draw' && fields[0] === 'human') {
      hand.push(fields[2]);
    }
  }
  return sortedHand(hand);
}

function roundHalfToEven(x) {
  const down = Math.floor(x);
  if (x - down !== 0.5) return Math.round(x);
  return down % 2 === 0 ? down : down + 1;
}

// Where a hand of `count` cards starts and how far apart its cards lie, as
// the table lays it out: about the middle of the picture, with the widest of
// the pitches 40, 32, 24 and 16 that leaves room on the left, else 11.
export function handLayout(count) {
  const half = Math.floor(count / 2);
  for (const pitch of [40, 32, 24, 16]) {
    const start = 320 - half * pitch;
    if (start >= 40) return {x: start - pitch / 2, pitch};
  }
  return {x: roundHalfToEven(320 - 11 * half - 5.5), pitch: 11};
}

// The middle of the strip of the hand's first such card that a click lays
// (the part not covered by the next card).
export function cardPoint(hand, card) {
  const at = hand.indexOf(card);
  if (at < 0) throw new Error(`no ${card} in the hand ${hand}`);
  const {x, pitch} = handLayout(hand.length);
  return [x + at * pitch + Math.floor(pitch / 2), 405];
}
