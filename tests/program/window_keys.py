"""The real window played by keys alone, as a player who listens: the
windowed program writes its announcements into a speech log, and the player
answers each with xdotool key presses only (the start-up, then the table)
until it has laid a card, drawn one from the stack, pressed ZOK and taken a
colour for a wild card in the colour dialog, across rounds if need be. Then
Escape ends the program, whose trace must hold the human's play, draw and
colour, and whose speech log the ZOK press.

Usage: window_keys.py ZOK DRIVE_C WORK   (DISPLAY set to an X server)
Status 0 when all four were done by keys.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_run import end_with_escape  # noqa: E402

PLAY_SECONDS = 400  # the longest the player plays for the four moves (a wild card
# comes to the hand by chance: seven cards and a draw a turn make one missing
# after 400 s about as likely as one in three thousand)
LINE_SECONDS = 30   # the longest the player waits for an answer
WILD = ("Farbwechsel", "Plus 4")


class Listener:
    """Reads the speech log as it grows; each line is heard once, in order."""

    def __init__(self, path, process):
        self.path, self.process, self.read, self.waiting = path, process, 0, []

    def next_line(self):
        if not self.waiting:
            try:
                with open(self.path, encoding="utf-8") as log:
                    lines = log.read().split("\n")[:-1]
            except FileNotFoundError:
                return None
            self.waiting = [line.split(" ", 1)[1] for line in lines[self.read:]]
            self.read = len(lines)
        return self.waiting.pop(0) if self.waiting else None

    def wait_for(self, *starts, seconds=LINE_SECONDS):
        """The next line that begins with one of starts (or holds one that
        begins with a blank), skipping the others; None when none came."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and self.process.poll() is None:
            line = self.next_line()
            if line is None:
                time.sleep(0.05)
            elif line.startswith(starts) or any(s in line for s in starts if s[0] == " "):
                return line
        return None


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def start_up(listen):
    if not listen.wait_for("Mit Melodie"):
        return False
    key("n")
    for _ in range(3):
        if not listen.wait_for("Drücke eine Taste"):
            return False
        key("space")
    if not listen.wait_for("Deinen Namen"):
        return False
    subprocess.run(["xdotool", "type", "--delay", "60", "Blind"], check=True)
    key("Return")
    if not listen.wait_for("Bei Anfänger"):
        return False
    key("p")
    return True


def hand_of(turn_line):
    """The cards of "Du bist dran. Deine N Karten: a, b, c. Oben liegt ..."."""
    cards = turn_line.split(": ", 1)[1].split(". Oben liegt")[0]
    return cards.split(", ")


def play_turn(listen, hand, done):
    """One turn: ZOK, a draw, then the cards from a wild one on, each laid
    with Enter until one goes (a wild card's colour stepped and taken)."""
    if "zok" not in done:
        key("z")
        if listen.wait_for("Zu früh für ZOK", "Du rufst ZOK"):
            done.add("zok")
    key("s")
    drawn = listen.wait_for("Du ziehst", "Strafkarte", seconds=5)
    if drawn and drawn.startswith("Du ziehst"):
        done.add("draw")
        hand.append(drawn[len("Du ziehst "):-1])
    wild = [i for i, card in enumerate(hand) if card.startswith(WILD)]
    order = wild + [i for i in range(len(hand)) if i not in wild]
    for i in order:
        key("Home")
        for _ in range(i):
            key("Right")
        key("Return")
        answer = listen.wait_for("Du legst", " geht nicht", "Wähle die Farbe", "Du bist dran",
                                 "Drücke eine Taste", seconds=10)
        if answer is None or answer.startswith(("Du bist dran", "Drücke eine Taste")):
            return answer
        if answer.startswith("Wähle die Farbe"):
            key("Right")
            key("Return")
            if listen.wait_for("Du wünschst"):
                done.add("color")
        if answer.startswith(("Du legst", "Wähle die Farbe")):
            done.add("lay")
            return None
    key("w")
    return None


def play(listen):
    done = set()
    deadline = time.monotonic() + PLAY_SECONDS
    line = None
    while len(done) < 4 and time.monotonic() < deadline and listen.process.poll() is None:
        line = line or listen.wait_for("Du bist dran", "Drücke eine Taste")
        if line is None:
            continue
        if line.startswith("Drücke eine Taste"):
            key("space")
            line = None
            continue
        line = play_turn(listen, hand_of(line), done)
    return done


def main(argv):
    zok, drive, work = argv[1:4]
    speech, trace = os.path.join(work, "window.speech"), os.path.join(work, "window.trace")
    log = open(os.path.join(work, "window.log"), "w")
    process = subprocess.Popen([zok, "--scale", "1", "--drive-c", drive, "--trace", trace,
                                "--speech-log", speech], stdout=log, stderr=log)
    failures = 0
    try:
        window = subprocess.run(["timeout", "15", "xdotool", "search", "--sync", "--name", "^ZOK$"],
                                capture_output=True, text=True).stdout.split()
        if not window:
            print("FAIL: no window named ZOK appeared")
            return 1
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]])
        listen = Listener(speech, process)
        if not start_up(listen):
            print("FAIL: the start-up did not go by keys")
            return 1
        done = play(listen)
        for move in ("lay", "draw", "zok", "color"):
            if move not in done:
                print("FAIL: no %s by keys in the window" % move)
                failures += 1
        status = end_with_escape(process)
        if status != 0:
            print("FAIL: after Escape the program's status is %s" % status)
            failures += 1
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    with open(trace) as lines:
        events = lines.read()
    for what in (" play human ", " draw human move ", " color human "):
        if what not in events:
            print("FAIL: the window's trace has no%s" % what.rstrip())
            failures += 1
    return failures


if __name__ == "__main__":
    sys.exit(main(sys.argv))
