"""The input of a whole run of the program, from the loading screen to "N":
two matches, each lost by a player who clicks through the hand, and the
screenshots taken at the main moments. It is the input of the whole-program
test (tests/program/whole_run_test.sh), of the window test that compares the
real window with the headless runner, and of the README's pictures.

Usage: whole_run_script.py > FILE   (then zok --headless --script FILE
       --clock 12:00:00 --date 01-01-2000, on a drive C: of its own)
       whole_run_script.py --docs-pictures   (the screenshots the README
       shows, one "SHOT PICTURE" a line: SHOT.png becomes docs/PICTURE.png)

The times are those of the run: every key comes when its screen asks for it
(a blinking prompt in its visible half), every screenshot when its screen is
complete. They were found by running the program, so a change of the game's
pace, of a rule or of the opponent shows as a picture that differs; after an
intended change, find the moments again and take new pictures.
"""
import sys

CLICK_SECONDS = 0.1  # a script's click holds the button this long

# The screenshots of the run, in the order they are taken.
SHOTS = [
    "title_screen", "melody_question", "card_values_screen", "rules_screen", "controls_screen",
    "name_entry", "level_question", "run_table_profi", "run_color_dialog", "run_round_end",
    "run_better_player", "run_final_screen", "run_farewell_after_j", "run_loading_screen",
    "run_table_anfaenger", "run_high_score_table", "farewell_after_n",
]
# The README's pictures: screenshot -> docs/NAME.png.
DOCS_PICTURES = {
    "title_screen": "title",
    "card_values_screen": "card_values",
    "rules_screen": "rules",
    "controls_screen": "controls",
    "run_table_profi": "table_profi",
    "run_table_anfaenger": "table_anfaenger",
    "run_color_dialog": "color_dialog",
    "run_round_end": "round_end",
    "run_high_score_table": "high_scores",
}
# Taken only if the program has not ended after the farewell that N brings.
SHOT_AFTER_THE_END = "after_the_end"

# Where the player leaves the pointer while it looks at a dealt table: over
# nothing that reacts to it.
RESTING_POINTER = (600, 130)


def first_start_up():
    """Melodies on, the three instruction screens, MARIA typed and the cursor
    moved back onto the "i" in insert mode, level Profi."""
    return [
        (7.35, "shot title_screen"),  # the logo's pieces flying
        (16.0, "shot melody_question"),
        (16.0, "key j"),
        (19.26, "shot card_values_screen"),
        (19.26, "key space"),
        (19.93, "shot rules_screen"),
        (19.93, "key space"),
        (24.1, "shot controls_screen"),
        (24.1, "key space"),
        (25.0, "type maria"),
        (25.0, "key left"),
        (25.0, "key left"),
        (25.0, "key ins"),
        (25.5, "shot name_entry"),
        (25.6, "key enter"),
        (25.96, "shot level_question"),
        (25.96, "key p"),
        # The first round is dealt human-first (from 42.5 s on).
        (43.9, "move %d %d" % RESTING_POINTER),
        (44.0, "shot run_table_profi"),
    ]


def player_turns(start, end):
    """The player who loses: a key for any prompt, then a click on every card
    place of the hand row from left to right (a card that may be laid is
    laid), a right click that takes the colour a wild card asks for, and two
    clicks on Weiter (draw, then pass); again and again, as long as its lines
    begin before end."""
    events, cycle = [], start
    card_places = range(30, 620, 40)
    while True:
        turn = [(0.0, "key space")]
        turn += [(0.3 + 0.25 * i, "click %d 400" % x) for i, x in enumerate(card_places)]
        turn += [(4.05, "click 320 240 right"), (4.35, "click 475 275"), (4.85, "click 475 275")]
        for offset, line in turn:
            at = round(cycle + offset, 3)
            if at >= end:
                return events
            events.append((at, line))
        cycle = round(cycle + 5.35, 3)


# When the two matches end: the computer lays its last card (the trace's
# match-end). Everything after the first one is timed from it, everything
# after the second one from that.
FIRST_MATCH_END = 1252.817
SECOND_MATCH_END = 1713.717


def after(base, seconds):
    return round(base + seconds, 3)


def first_match():
    """Six rounds the computer wins; the player loses 407 : 0."""
    end = FIRST_MATCH_END
    return player_turns(44.0, end) + [
        # The player's wild card: the colour box steps with its left clicks.
        (170.0, "shot run_color_dialog"),
        # The first round's end: the position and the blinking prompt.
        (321.1, "shot run_round_end"),
        (after(end, 0.567), "shot run_better_player"),
        (after(end, 0.567), "key space"),
        (after(end, 0.667), "key esc"),  # the high-score table (one record) shows at once
        (after(end, 0.777), "shot run_final_screen"),
        (after(end, 0.777), "key j"),
        (after(end, 2.817), "shot run_farewell_after_j"),
        # The restart, 4 s after the farewell.
        (after(end, 7.067), "shot run_loading_screen"),
    ]


def second_start_up():
    """Melodies off, the instruction screens, Maria again, level Anfänger."""
    end = FIRST_MATCH_END
    return [
        (after(end, 21.207), "key n"),
        (after(end, 24.157), "key space"),
        (after(end, 24.857), "key space"),
        (after(end, 27.497), "key space"),
        (after(end, 28.307), "type Maria"),
        (after(end, 28.407), "key enter"),
        (after(end, 28.517), "key a"),
        # Dealt 44.3 s after the first match's end.
        (after(end, 45.967), "move %d %d" % RESTING_POINTER),
        (after(end, 46.067), "shot run_table_anfaenger"),
    ]


def second_match():
    """Three rounds; the player loses 312 : 0."""
    end = SECOND_MATCH_END
    return player_turns(after(FIRST_MATCH_END, 46.067), end) + [
        (after(end, 0.533), "key space"),
        (after(end, 0.633), "shot run_high_score_table"),  # two records now
        (after(end, 0.633), "key esc"),
        (after(end, 0.743), "key n"),
        (after(end, 2.833), "shot farewell_after_n"),
        # The program ends 4 s after the farewell; this comes too late.
        (after(end, 37.717), "shot " + SHOT_AFTER_THE_END),
    ]


def whole_run():
    """Every line of the run as (seconds from the start, line)."""
    return first_start_up() + first_match() + second_start_up() + second_match()


def script_text(events, comment=""):
    """The events as a script: waits between them; a screenshot taken at the
    time of an input comes before it, and nothing happens while a click
    holds its button."""
    lines = ["# " + line for line in comment.splitlines()]
    now = 0.0
    for at, line in sorted(events, key=lambda e: (e[0], not e[1].startswith("shot"))):
        if at < now - 1e-9:
            raise ValueError("%s at %.3f s falls into the click before it" % (line, at))
        if at > now + 1e-9:
            lines.append("wait %.3f" % (at - now))
            now = at
        lines.append(line)
        if line.startswith("click"):
            now = round(now + CLICK_SECONDS, 3)
    return "\n".join(lines) + "\n"


def main(argv):
    if argv[1:] == ["--docs-pictures"]:
        for shot, picture in DOCS_PICTURES.items():
            print(shot, picture)
        return 0
    if argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    sys.stdout.write(script_text(whole_run(), "A whole run of zok, written by " +
                                 "tests/program/whole_run_script.py"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
