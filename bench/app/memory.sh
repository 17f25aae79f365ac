#!/usr/bin/env bash
# Peak memory of a normal first session (play_script.sh: the app-open ad, the claw machine, the
# settings popup, the menus, three levels with their cards and an interstitial, a hint, the back
# key home), in a 540 x 960 window under a virtual X server and headless; each RUNS times
# (default 5), min and median of the peak RSS.
# Usage: bench/app/memory.sh [RUNS]        (needs scripts/setup --bench)
#   LEXIWEAVE_BIN=path compares another build of the game.
source "$(dirname "$0")/common.sh"
source "$here/play_script.sh"
runs=${1:-5}
play_script > "$work/play.txt"
echo "quit" >> "$work/play.txt"
for mode in window headless; do
  : > "$work/$mode.kb"
  for _ in $(seq "$runs"); do
    rm -rf "$work/data"
    mkdir -p "$work/data"
    printf '%s\n' "$ads_json" > "$work/data/ads.json"
    args=(--data-dir "$work/data" --window 540x960 --script "$work/play.txt")
    [[ $mode == headless ]] && args+=(--headless)
    /usr/bin/time -f "%M" -o "$work/time.txt" "$bin" "${args[@]}" >/dev/null 2>&1
    tail -1 "$work/time.txt" >> "$work/$mode.kb"
  done
  printf 'peak RSS %-8s MB: ' "$mode"
  awk '{ printf "%.1f\n", $1 / 1024 }' "$work/$mode.kb" | stats
done
