#!/usr/bin/env bash
# Windowed start-up to the moment the first frame's pixels are in the window, against the bare
# SDL2 program (a window, a software renderer, one font, one line of text presented), both under
# one virtual X server, in turns. The moment is the same for both: pixel_probe starts the
# program and watches the X server's damage events for its window until the window shows more
# than one flat colour (not the whole process's life, which would count the bare program's SDL
# teardown that the game skips). Two starts of the game: a new player's first frame (the splash
# screen) and a returning player's home screen straight from Main_Grid (no splash). Min and
# median of RUNS (default 10), of each time and of the ratios to the bare program of the same turn.
# Usage: bench/app/startup.sh [RUNS]        (needs scripts/setup --bench)
source "$(dirname "$0")/common.sh"
runs=${1:-10}
probe=$build/bench/app/pixel_probe
for tool in "$bare" "$probe"; do
  [[ -x "$tool" ]] || { echo "startup: build bench/app first (no $tool)" >&2; exit 1; }
done
size=540x960
for f in bare splash home splash_ratio home_ratio; do : > "$work/$f"; done
shown() { "$probe" 20 "$@" 2>/dev/null; }
bare_start() { shown "$bare" "$font" "$size" hold; }
splash_start() { rm -rf "$work/new"; shown "$bin" --data-dir "$work/new" --window "$size"; }
home_start() {
  rm -rf "$work/back"
  returning_player "$work/back"
  LEXIWEAVE_START_SCENE=Main_Grid shown "$bin" --data-dir "$work/back" --window "$size"
}
# One warm-up of each: the first start pays for the disk cache.
bare_start >/dev/null; splash_start >/dev/null; home_start >/dev/null
for _ in $(seq "$runs"); do
  b=$(bare_start) s=$(splash_start) h=$(home_start)
  [[ -n "$b" && -n "$s" && -n "$h" ]] || { echo "startup: a start showed no frame (bare '$b', splash '$s', home '$h')" >&2; exit 1; }
  echo "$b" >> "$work/bare"; echo "$s" >> "$work/splash"; echo "$h" >> "$work/home"
  awk -v s="$s" -v b="$b" 'BEGIN { printf "%.4f\n", s / b }' >> "$work/splash_ratio"
  awk -v h="$h" -v b="$b" 'BEGIN { printf "%.4f\n", h / b }' >> "$work/home_ratio"
done
printf 'bare first frame   ms: '; stats < "$work/bare"
printf 'game splash frame  ms: '; stats < "$work/splash"
printf 'game home frame    ms: '; stats < "$work/home"
printf 'splash / bare        : '; stats < "$work/splash_ratio"
printf 'home / bare          : '; stats < "$work/home_ratio"
