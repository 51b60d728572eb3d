"""Where the picture sits in the real window after a change of mode: the
window captured with xwd must show the game's own screenshot (F12), scaled
by the largest whole factor that fits the window's real size, centred with
black bars. Without a window manager nobody grants a full screen, so the
window keeps its size while SDL takes the size it asked for.

Usage: window_place.py ZOK DRIVE_C WORK   (DISPLAY set to an X server)
Cases: started with --fullscreen, shown through the window's framebuffer and
through SDL's software renderer; started in a window, then Alt+Enter once
(full screen) and again (back to the window). Status 0 when each showed.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures  # noqa: E402

SCALE = 2
SCREEN_SECONDS = 60  # the longest a still screen may take to show


def expected_rows(shot, width, height):
    """The screenshot as the window of that real size should show it."""
    scale = max(1, min(width // shot.width, height // shot.height))
    left, top = (width - shot.width * scale) // 2, (height - shot.height * scale) // 2
    rows = [bytes(3 * width)] * height
    for y, row in enumerate(shot.rgb_rows(scale)):
        if 0 <= top + y < height:
            line = bytes(3 * max(0, left)) + row[3 * max(0, -left):]
            rows[top + y] = (line + bytes(3 * width))[:3 * width]
    return rows


def vertical_offset(seen, expected):
    """How far down the expected picture lies in the window, if it does."""
    for offset in range(-64, 65):
        if offset and all(seen[y] == expected[y - offset]
                          for y in range(max(0, offset), min(len(seen), len(expected) + offset))):
            return offset
    return None


class Window:
    def __init__(self, zok, drive, work, name, arguments, environment):
        self.shots = os.path.join(work, name)
        os.makedirs(self.shots)
        self.log = open(os.path.join(work, name + ".log"), "w")
        self.process = subprocess.Popen(
            [zok, "--scale", str(SCALE), "--shot-dir", self.shots, "--drive-c", drive] + arguments,
            stdout=self.log, stderr=self.log, env=dict(os.environ, **environment))
        found = subprocess.run(["timeout", "15", "xdotool", "search", "--sync", "--name", "^ZOK$"],
                               capture_output=True, text=True).stdout.split()
        self.id = found[0] if found else None

    def screenshot(self):
        """F12; the new screenshot once written (None after 5 s)."""
        before = set(os.listdir(self.shots))
        subprocess.run(["xdotool", "key", "F12"], check=True)
        for _ in range(50):
            new = set(os.listdir(self.shots)) - before
            if new:
                time.sleep(0.1)  # let the writer finish the file
                return pictures.read_png(os.path.join(self.shots, new.pop()))
            time.sleep(0.1)
        return None

    def capture(self):
        dump = subprocess.run(["xwd", "-silent", "-id", self.id], capture_output=True, check=True)
        return pictures.read_xwd(dump.stdout)

    def shows_its_picture(self, what):
        """Whether the window shows its screenshot in its place, on a still
        screen, within SCREEN_SECONDS; says what it saw when not."""
        start, seen, expected = time.monotonic(), None, None
        while time.monotonic() - start < SCREEN_SECONDS and self.process.poll() is None:
            shot = self.screenshot()
            if shot is None:
                break
            width, height, seen = self.capture()
            expected = expected_rows(shot, width, height)
            if seen == expected:
                return True
            time.sleep(0.2)
        if seen is None:
            print("FAIL: %s: no screenshot or capture: %s" % (what, open(self.log.name).read()))
            return False
        count, first = pictures.differences(seen, expected)
        offset = vertical_offset(seen, expected)
        print("FAIL: %s: the window (%dx%d) never showed its picture in its place: %d pixels "
              "differ, the first at %s%s" % (what, len(seen[0]) // 3, len(seen), count, first,
                                             "; it lies %d rows lower" % offset if offset else ""))
        return False

    def end(self):
        self.process.kill()
        self.process.wait()


def main(argv):
    zok, drive, work = argv[1:4]
    failures = 0
    renderer = {"SDL_RENDER_DRIVER": "software"}
    for name, arguments, environment, steps in (
            ("started-full", ["--fullscreen"], {}, ["start"]),
            ("started-full-renderer", ["--fullscreen"], renderer, ["start"]),
            ("alt-enter", [], {}, ["alt+Return", "alt+Return"])):
        window = Window(zok, drive, work, name, arguments, environment)
        try:
            if window.id is None:
                print("FAIL: %s: no window named ZOK appeared" % name)
                failures += 1
                continue
            for n, step in enumerate(steps):
                if step != "start":
                    subprocess.run(["xdotool", "key", step], check=True)
                if not window.shows_its_picture("%s, after %s %d" % (name, step, n + 1)):
                    failures += 1
        finally:
            window.end()
    return failures


if __name__ == "__main__":
    sys.exit(main(sys.argv))
