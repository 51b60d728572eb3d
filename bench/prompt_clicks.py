"""How many clicks of a given length the instruction screens' blinking
"Drücke eine Taste !" takes in the real window: for each screen, once its
prompt is announced, clicks (xdotool mousedown, a sleep, mouseup) at random
moments until the next screen is announced. A figure, not a test: the
moments are the machine's.

Usage: prompt_clicks.py ZOK WORK RUNS HOLD_SECONDS   (DISPLAY set)
Prints the clicks each prompt took and their mean.
"""
import os
import random
import subprocess
import sys
import time

MOST_CLICKS = 30  # a prompt that takes more counts as this many
# How long the next screen takes to be announced after the prompt ends: the
# controls screen types its greeting first.
NEXT_SCREEN_SECONDS = (1.5, 5, 1.5)


def announced(path):
    try:
        with open(path, encoding="utf-8") as log:
            return len(log.read().split("\n")) - 1
    except FileNotFoundError:
        return 0


def wait_for_lines(path, count, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if announced(path) >= count:
            return True
        time.sleep(0.02)
    return False


def click(hold):
    subprocess.run(["xdotool", "mousedown", "1"], check=True)
    time.sleep(hold)
    subprocess.run(["xdotool", "mouseup", "1"], check=True)


def one_start_up(zok, speech, hold, dice):
    """The clicks each of the three instruction screens took in one start-up."""
    process = subprocess.Popen([zok, "--scale", "1", "--speech-log", speech],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    taken = []
    try:
        window = subprocess.run(["timeout", "15", "xdotool", "search", "--sync", "--name", "^ZOK$"],
                                capture_output=True, text=True).stdout.split()
        if not window:
            raise RuntimeError("no window named ZOK appeared")
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
        subprocess.run(["xdotool", "mousemove", "--window", window[0], "320", "240"], check=True)
        # Line 1: the melody question.
        if not wait_for_lines(speech, 1, 40):
            raise RuntimeError("the melody question was not announced")
        subprocess.run(["xdotool", "key", "n"], check=True)
        for screen, next_seconds in enumerate(NEXT_SCREEN_SECONDS):
            if not wait_for_lines(speech, 2 + screen, 20):
                raise RuntimeError("instruction screen %d was not announced" % (screen + 1))
            clicks = 0
            while clicks < MOST_CLICKS:
                clicks += 1
                time.sleep(dice.uniform(0, 0.6))
                click(hold)
                if wait_for_lines(speech, 3 + screen, next_seconds):
                    break
            taken.append(clicks)
    finally:
        process.kill()
        process.wait()
    return taken


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    zok, work, runs, hold = argv[1], argv[2], int(argv[3]), float(argv[4])
    dice = random.Random(7)
    taken = []
    for run in range(runs):
        taken += one_start_up(zok, os.path.join(work, "speech%d.txt" % run), hold, dice)
    print("clicks of %d ms at \"Drücke eine Taste !\": %s, mean %.2f" %
          (round(hold * 1000), " ".join(map(str, taken)), sum(taken) / len(taken)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
