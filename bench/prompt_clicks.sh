#!/usr/bin/env bash
# How many short clicks the blinking "Drücke eine Taste !" of the
# instruction screens takes in a window under Xvfb (bench/prompt_clicks.py).
#   bash bench/prompt_clicks.sh [ZOK_BINARY] [START_UPS] [HOLD_SECONDS]
#   (default: build/zok, 3 start-ups, clicks of 0.1 s)
set -u
zok=${1:-build/zok}
runs=${2:-3}
hold=${3:-0.1}
here=$(dirname "$0")
source "$here/../scripts/virtual_display.sh"
start_bench_display prompt_clicks xdotool python3
export SDL_AUDIODRIVER=dummy
python3 "$here/prompt_clicks.py" "$zok" "$work" "$runs" "$hold"
