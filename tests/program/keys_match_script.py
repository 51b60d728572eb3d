"""The input of a whole match played by keys alone, with no mouse line: the
start-up answered by keys, then, every few seconds, a player who sees
nothing: it presses ZOK, tries every card of the hand from the left and from
the right with the cursor keys and Enter, draws from the stack with S, tries
the cards again and passes with W (keys that find nothing to do do nothing;
in the colour dialog the cursor keys step the colour and Enter takes it). The
match ends when someone reaches 300 points; the player's keys stop at the
time given, and then a key, Escape and N leave the screens of the match end
(a screenshot after_the_end follows, which a program that ended never takes).

Usage: keys_match_script.py [--until SECONDS] > FILE
  without --until the player goes on for six hours of virtual time, with no
  ending: the run then tells when the match ended (its trace's match-end),
  which is the --until of the whole match's script.
"""
import sys

START_UP = """# melodies off, the three instruction screens, a name, level Profi
wait 6
key n
wait 14
key space
wait 2
key space
wait 6
key space
wait 2
type Blind
key enter
key p
wait 17
"""
CYCLE_SECONDS = 4
FIRST_CYCLE = 47.0
SIX_HOURS = 6 * 3600.0


def try_every_card():
    keys = ["home", "enter"] + ["right", "enter"] * 11
    keys += ["end", "enter"] + ["left", "enter"] * 4
    return keys


def cycle():
    return ["z"] + try_every_card() + ["s"] + try_every_card() + ["w"]


def script(until):
    lines = [START_UP]
    at = FIRST_CYCLE
    while at + CYCLE_SECONDS <= until:
        lines += ["key %s" % k for k in cycle()]
        lines.append("wait %d" % CYCLE_SECONDS)
        at += CYCLE_SECONDS
    if until < SIX_HOURS:
        lines.append("wait %.3f" % (until - at + 10))
        lines += ["key space", "wait 3", "key esc", "wait 3", "key n", "wait 10",
                  "shot after_the_end"]
    return "\n".join(lines) + "\n"


def main(argv):
    until = SIX_HOURS
    if len(argv) == 3 and argv[1] == "--until":
        until = float(argv[2])
    elif len(argv) != 1:
        sys.stderr.write(__doc__)
        return 2
    sys.stdout.write(script(until))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
