"""The real window against the headless runner: the start-up of the whole
run (whole_run_script.first_start_up) played headless with a screenshot at
every input, then the same input given to the windowed program through
xdotool, each key only when the window (captured with xwd and scaled back)
shows exactly the screen the headless run showed at that key. The title is
not compared: its logo pieces fly by the clock, which runs in real time in
the window. The dealt table is compared without what the shuffle decides:
the hands, the pile card, the stack counter and the colour box's inside (a
computer who begins changes only these, and places the pointer, which the
player puts back where the headless run has it). Then Escape leaves the
match and the table, and the program must end with status 0.

Usage: window_run.py ZOK DRIVE_C WORK FAILURE_DIR   (DISPLAY set to an X server)
Prints how long each screen took to show in the window and when the first
round was dealt on both clocks; status 0 when every screen matched. A screen
that never showed leaves the window's last picture and the expected one in
FAILURE_DIR.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402
import whole_run_script  # noqa: E402

SCALE = 2
SCREEN_SECONDS = 60  # the longest a screen may take to show in the window
# What the shuffle decides on the dealt table (picture pixels, both corners
# included): the computer's hand row (also lowered), the human's (also
# lifted), the pile card, the stack counter, the colour box's inside.
DEAL_REGIONS = [(0, 16, 639, 135), (0, 316, 639, 435), (278, 213, 322, 268),
                (336, 192, 359, 207), (209, 229, 234, 251)]
XDOTOOL_KEYS = {"space": "space", "enter": "Return", "esc": "Escape", "left": "Left",
                "right": "Right", "up": "Up", "down": "Down", "home": "Home", "end": "End",
                "ins": "Insert", "del": "Delete", "backspace": "BackSpace", "tab": "Tab"}


def headless_moments(zok, drive, work):
    """Runs the start-up headless with a screenshot just before every input;
    returns the steps [(line, screenshot or None)] and the first round's time."""
    events = whole_run_script.first_start_up()
    steps, shots, seen = [], [], set()
    for n, (at, line) in enumerate(events):
        if line.startswith("shot"):
            continue
        shot = None
        if line.split()[0] in ("key", "type") and at not in seen:
            shot = "input_%02d" % n
            shots.append((at, "shot " + shot))
            seen.add(at)
        steps.append((line, shot))
    table = [line.split()[1] for _, line in events if line.startswith("shot")][-1]
    steps.append(("table " + table, table))
    shot_dir = os.path.join(work, "headless")
    os.makedirs(shot_dir, exist_ok=True)
    script = os.path.join(work, "start_up.txt")
    with open(script, "w") as out:
        out.write(whole_run_script.script_text(events + shots))
    trace = os.path.join(work, "headless_trace.txt")
    subprocess.run([zok, "--headless", "--script", script, "--shot-dir", shot_dir, "--drive-c",
                    drive, "--clock", "12:00:00", "--trace", trace], check=True)
    return steps, shot_dir, first_round_seconds(trace)


def first_round_seconds(trace):
    with open(trace) as lines:
        for line in lines:
            if " round-start " in line:
                return float(line.split()[0])
    return None


def capture(window):
    dump = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True, check=True)
    return pictures.read_xwd(dump.stdout)[2]


def wait_for_screen(window, expected, regions, process, pointer):
    """Captures the window until it shows the expected RGB rows (with the
    regions left out); returns the seconds it took (or None) and the last
    capture. A pointer position given is where the player puts the pointer
    again before every look, as the game may have moved it meanwhile (the
    computer's move begins by placing it)."""
    start = time.monotonic()
    seen = None
    while time.monotonic() - start < SCREEN_SECONDS and process.poll() is None:
        if pointer:
            move_pointer(window, pointer)
        seen = pictures.masked(capture(window), regions, SCALE)
        if seen == expected:
            return time.monotonic() - start, seen
        time.sleep(0.05)
    return None, seen


def report_mismatch(what, seen, expected, failure_dir, name):
    if seen is None:
        print("FAIL: the program ended before the window showed %s" % what)
        return
    count, first = pictures.differences(seen, expected, SCALE)
    os.makedirs(failure_dir, exist_ok=True)
    for kind, rows in (("window", seen), ("expected", expected)):
        pictures.write_rgb_png(os.path.join(failure_dir, "%s-%s.png" % (name, kind)), rows)
    print("FAIL: the window never showed %s: %d window pixels differ, the first in picture "
          "pixel %s (see %s/%s-window.png)" % (what, count, first, failure_dir, name))


def move_pointer(window, position):
    x, y = (v * SCALE + SCALE // 2 for v in position)
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y)], check=True)


def give_input(window, line):
    """Gives the script line's key or keys to the window; returns the
    pointer position of a move line, which the player then keeps."""
    words = line.split(maxsplit=1)
    if words[0] == "key":
        subprocess.run(["xdotool", "key", XDOTOOL_KEYS.get(words[1], words[1])], check=True)
    elif words[0] == "type":
        subprocess.run(["xdotool", "type", "--delay", "60", words[1]], check=True)
    elif words[0] == "move":
        position = tuple(int(v) for v in words[1].split())
        move_pointer(window, position)
        return position
    else:
        raise ValueError("no window input for " + line)
    return None


def end_with_escape(process):
    """Escape leaves the match (the position, a prompt, the high-score table);
    pressed every second until the program has ended. Its status, or None.
    The bound is generous: on a busy machine the screens on the way out, each
    with its own pace, and xdotool itself may take much longer than alone."""
    deadline = time.monotonic() + 120
    while process.poll() is None and time.monotonic() < deadline:
        subprocess.run(["xdotool", "key", "Escape"])
        time.sleep(1)
    return process.poll()


def start_window(zok, work, arguments):
    """Starts the windowed program with the arguments; returns the process
    and its window (None when no window appeared)."""
    log = open(os.path.join(work, "window.log"), "w")
    process = subprocess.Popen([zok, "--scale", str(SCALE)] + arguments, stdout=log, stderr=log)
    window = subprocess.run(["timeout", "15", "xdotool", "search", "--sync", "--name", "^ZOK$"],
                            capture_output=True, text=True).stdout.split()
    if not window:
        print("FAIL: no window named ZOK appeared")
        return process, None
    return process, window[0]


def drive_start_up(window, steps, shot_dir, process, failure_dir):
    """Gives the start-up's input, each key once the window shows the headless
    run's screen for it, up to the dealt table; True when every screen showed."""
    pointer = None
    for line, shot in steps:
        if shot:
            regions = DEAL_REGIONS if line.startswith("table") else []
            picture = pictures.read_png(os.path.join(shot_dir, shot + ".png"))
            expected = pictures.masked(picture.rgb_rows(SCALE), regions, SCALE)
            seconds, seen = wait_for_screen(window, expected, regions, process, pointer)
            what = "the dealt table" if regions else "the screen before '%s'" % line
            if seconds is None:
                report_mismatch(what, seen, expected, failure_dir, shot)
                return False
            print("window: %s after %.2f s" % (what, seconds))
        if not line.startswith("table"):
            pointer = give_input(window, line) or pointer
    return True


def main(argv):
    zok, drive, work, failure_dir = argv[1:5]
    steps, shot_dir, headless_round = headless_moments(zok, drive, work)
    trace = os.path.join(work, "window_trace.txt")
    process, window = start_window(zok, work, ["--drive-c", drive, "--trace", trace])
    failures = 0
    try:
        if window is None:
            return 1
        if not drive_start_up(window, steps, shot_dir, process, failure_dir):
            failures += 1
        status = end_with_escape(process)
        if status != 0:
            print("FAIL: after Escape the program's status is %s" % status)
            failures += 1
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    window_round = first_round_seconds(trace)
    print("first round dealt after %.2f s on the virtual clock, %s s in the window (real clock)" %
          (headless_round, "%.2f" % window_round if window_round else "never"))
    return failures


if __name__ == "__main__":
    sys.exit(main(sys.argv))
