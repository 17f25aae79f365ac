#!/usr/bin/env bash
# Windowed start-up to the first interactive frame, against the bare SDL2 program (a window, a
# renderer, one font, one frame presented), both under one virtual X server, in turns; each
# process's whole wall time, min and median of RUNS (default 10) and of the pairwise ratios.
# Usage: bench/app/startup.sh [RUNS]        (needs scripts/setup --bench)
source "$(dirname "$0")/common.sh"
runs=${1:-10}
[[ -x "$bare" ]] || { echo "startup: build bench/app first (no $bare)" >&2; exit 1; }
: > "$work/game"; : > "$work/bare"; : > "$work/ratio"
wall() {
  local t0=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
}
# One warm-up of each: the first start pays for the disk cache.
rm -rf "$work/data"; wall "$bin" --data-dir "$work/data" --frames 1 >/dev/null
wall "$bare" "$font" >/dev/null
for _ in $(seq "$runs"); do
  rm -rf "$work/data"
  g=$(wall "$bin" --data-dir "$work/data" --frames 1)
  b=$(wall "$bare" "$font")
  echo "$g" >> "$work/game"; echo "$b" >> "$work/bare"
  awk -v g="$g" -v b="$b" 'BEGIN { printf "%.4f\n", (b > 0 ? g / b : 0) }' >> "$work/ratio"
done
printf 'game  s: '; stats < "$work/game"
printf 'bare  s: '; stats < "$work/bare"
printf 'ratio  : '; stats < "$work/ratio"
