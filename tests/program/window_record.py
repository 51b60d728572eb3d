"""A window session recorded and replayed headless: the real window, given
the start-up's input through xdotool as window_run.py gives it, then played
by a person who follows the game through its trace (the hand, the pile's
top card and colour): a card that may be laid, the colour box's right click
after a wild card, Weiter to draw and to pass, ZOK before the second-to-last
card, a key for every prompt; until a whole round of at least 30 moves with a colour dialog of the player's and a
ZOK call has been played; once the window shows a still picture, it is
captured with xwd and the window closed. The recording, replayed headless,
must give the window's trace line for line and its last picture.

Usage: window_record.py ZOK DRIVE_C WORK FAILURE_DIR   (DISPLAY set to an X server)
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402
import window_run  # noqa: E402

SCALE = window_run.SCALE
PLAY_SECONDS = 900  # the longest the rounds may take in the window
STILL_SECONDS = 1.5  # a picture that long unchanged is the last one
ZOK_BUTTON = (475, 205)
WEITER_BUTTON = (475, 275)
HAND_ROW_Y = 400


def click(window, position, button=1):
    """As a person clicks: the pointer rests on the place a moment, and the
    button is held 0.1 s (as a script's click holds it)."""
    window_run.move_pointer(window, position)
    time.sleep(0.3)
    subprocess.run(["xdotool", "mousedown", str(button)], check=True)
    time.sleep(0.1)
    subprocess.run(["xdotool", "mouseup", str(button)], check=True)


def trace_lines(path):
    try:
        with open(path) as lines:
            return [line.split() for line in lines if line.endswith("\n")]
    except FileNotFoundError:
        return []


def value_of(card):
    return int(card.split("/")[0])


def colour_of(card):
    return int(card.split("/")[1])


def round_events(lines):
    """The events of the round under way (or of the last one)."""
    starts = [i for i, words in enumerate(lines) if words[1] == "round-start"]
    return [words[1:-4] for words in lines[starts[-1]:]] if starts else []


def human_hand(events):
    """The player's cards as the table shows them at rest: colours red to
    blue, then the black cards, the values falling within a colour."""
    hand = []
    for event in events:
        if event[0] == "round-start":
            hand = event[event.index("human:") + 1:event.index("computer:")]
        elif event[0] == "play" and event[1] == "human" and event[2] in hand:
            hand.remove(event[2])
        elif event[0] == "draw" and event[1] == "human":
            hand.append(event[3])
    return sorted(hand, key=lambda card: (colour_of(card), -value_of(card)))


def card_point(hand, at):
    """Where a click lays the hand's card at that place (as the table lays a
    hand of that many cards out about the middle of the picture)."""
    half = len(hand) // 2
    for pitch in (40, 32, 24, 16):
        start = 320 - half * pitch
        if start >= 40:
            return start - pitch // 2 + at * pitch + pitch // 2, HAND_ROW_Y
    return round(320 - 11 * half - 5.5) + at * 11 + 5, HAND_ROW_Y


def pile_top(events):
    """The pile's top card and the colour it asks for."""
    top, colour = None, None
    for event in events:
        if event[0] == "round-start":
            top = event[3]
            colour = colour_of(top)
        elif event[0] == "play":
            top = event[2]
            colour = colour_of(top)
        elif event[0] == "color":
            colour = int(event[2])
    return top, colour


def may_lay(card, top, colour):
    return colour_of(card) >= 5 or colour_of(card) == colour or (
        top is not None and colour_of(top) < 5 and value_of(card) == value_of(top))


def played_enough(lines):
    """A round of at least 30 moves has ended, and there was a colour dialog
    of the player's and a ZOK call."""
    moves, longest = 0, 0
    for words in lines:
        if words[1] in ("play", "draw"):
            moves += 1
        elif words[1] == "round-end":
            longest, moves = max(longest, moves), 0
    colour = any(words[1] == "color" and words[2] == "human" for words in lines)
    zok = any(words[1] == "zok" for words in lines)
    return longest >= 30 and colour and zok


class Player:
    """The player at the table, one look at a time: a key for any prompt,
    then ZOK first when two cards are left, a card that may be laid (a wild
    card's colour taken with a right click once the colour box shows; the
    trace tells the card only then), or Weiter (to draw, then to pass).
    While the game has gone quiet since the last look, the right click comes
    again, and the choice moves on to the next card that may be laid and then
    to Weiter (a +2 laid on the player wants a +2 or the penalty). Clicks
    while the computer moves change nothing, and so does a right click away
    from the colour box."""

    def __init__(self, window, trace):
        self.window, self.trace = window, trace
        self.seen, self.quiet = None, 0

    def look(self):
        subprocess.run(["xdotool", "key", "space"], check=True)
        lines = trace_lines(self.trace)
        self.quiet = self.quiet + 1 if lines == self.seen else 0
        self.seen = lines
        if self.quiet:
            click(self.window, (320, 240), 3)
        events = round_events(lines)
        hand = human_hand(events)
        top, colour = pile_top(events)
        choices = [i for i, card in enumerate(hand) if may_lay(card, top, colour)] + [None]
        choice = choices[self.quiet % len(choices)]
        if choice is None:
            click(self.window, WEITER_BUTTON)
        else:
            if len(hand) == 2:
                click(self.window, ZOK_BUTTON)
                time.sleep(0.3)
            click(self.window, card_point(hand, choice))
            if colour_of(hand[choice]) >= 5:
                time.sleep(1.5)
                click(self.window, (320, 240), 3)
        time.sleep(0.6)


def wait_until_still(window, process):
    """Captures the window until it shows the same picture for STILL_SECONDS,
    with a key every 3 s until then; that picture, or None."""
    last, since = None, time.monotonic()
    deadline, key_at = since + 120, since
    while time.monotonic() < deadline and process.poll() is None:
        seen = window_run.capture(window)
        if seen != last:
            last, since = seen, time.monotonic()
        elif time.monotonic() - since >= STILL_SECONDS:
            return seen
        # A prompt that blinks (the round's end) waits for a key.
        if time.monotonic() - key_at >= 3:
            subprocess.run(["xdotool", "key", "space"], check=True)
            key_at = time.monotonic()
        time.sleep(0.25)
    return None


def replay(zok, recording, drive, work):
    """The recording replayed headless on a drive as the window's was at its
    start; (status, trace lines, last picture as RGB rows)."""
    shots = os.path.join(work, "replay-shots")
    os.makedirs(shots, exist_ok=True)
    trace = os.path.join(work, "replay_trace.txt")
    result = subprocess.run([zok, "--headless", "--replay", recording, "--drive-c", drive,
                             "--trace", trace, "--shot-dir", shots], capture_output=True, text=True)
    if result.returncode != 0:
        print("the replay said: " + result.stderr.strip())
        return result.returncode, [], None
    with open(trace) as lines:
        replayed = lines.readlines()
    picture = pictures.read_png(os.path.join(shots, "replay-end.png")).rgb_rows(SCALE)
    return 0, replayed, picture


def main(argv):
    zok, drive, work, failure_dir = argv[1:5]
    replay_drive = os.path.join(work, "replay-drive")
    shutil.copytree(drive, replay_drive)
    steps, shot_dir, _ = window_run.headless_moments(zok, drive, work)
    trace = os.path.join(work, "window_trace.txt")
    recording = os.path.join(work, "window.rec")
    process, window = window_run.start_window(
        zok, work, ["--drive-c", drive, "--trace", trace, "--record", recording])
    last = None
    try:
        if window is None:
            return 1
        if not window_run.drive_start_up(window, steps, shot_dir, process, failure_dir):
            return 1
        start, player = time.monotonic(), Player(window, trace)
        while not played_enough(trace_lines(trace)):
            if time.monotonic() - start > PLAY_SECONDS or process.poll() is not None:
                print("FAIL: no round of 30 moves with a colour dialog and a ZOK call was played")
                return 1
            player.look()
        subprocess.run(["xdotool", "key", "space"], check=True)
        last = wait_until_still(window, process)
        subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "..", "support",
                                                     "close_window.py"), window], check=True)
        status = process.wait(timeout=30)
        if status != 0:
            print("FAIL: the window ended with status %s" % status)
            return 1
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    if last is None:
        print("FAIL: the window never showed a still picture")
        return 1
    with open(trace) as lines:
        window_trace = lines.readlines()
    seconds = float(window_trace[-1].split()[0])
    print("window: %d trace lines in %.0f s, recorded in %d bytes" %
          (len(window_trace), seconds, os.path.getsize(recording)))
    status, replayed, picture = replay(zok, recording, replay_drive, work)
    failures = 0
    if status != 0:
        print("FAIL: the replay ended with status %d" % status)
        return 1
    if replayed != window_trace:
        differ = next((i for i, (a, b) in enumerate(zip(window_trace, replayed)) if a != b),
                      min(len(window_trace), len(replayed)))
        print("FAIL: the replay's trace differs from line %d on" % (differ + 1))
        failures += 1
    if picture != last:
        count, first = pictures.differences(last, picture, SCALE)
        os.makedirs(failure_dir, exist_ok=True)
        pictures.write_rgb_png(os.path.join(failure_dir, "last-window.png"), last)
        pictures.write_rgb_png(os.path.join(failure_dir, "last-replay.png"), picture)
        print("FAIL: the replay's last picture differs from the window's in %d pixels, the "
              "first at %s" % (count, first))
        failures += 1
    return failures


if __name__ == "__main__":
    sys.exit(main(sys.argv))
