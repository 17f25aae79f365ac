#!/usr/bin/env bash
# Idle CPU and wake-ups of the windowed app with nothing moving: starts it under a virtual X
# server, lets the start scene settle, then over SECONDS (default 10) reads the process's user +
# system ticks and the voluntary context switches of all its threads (each one a sleep that
# ended: a wake-up) from /proc. Repeated RUNS times (default 3): min and median.
# Usage: bench/render/idle_cpu.sh [path/to/lexiweave] [seconds] [runs]   (scripts/setup --bench)
set -euo pipefail
export LEXIWEAVE_BIN=${1:-${LEXIWEAVE_BIN:-}}
[[ -z "$LEXIWEAVE_BIN" ]] && unset LEXIWEAVE_BIN
source "$(dirname "$0")/../app/common.sh"
seconds=${2:-10}
runs=${3:-3}
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
wakes() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
hz=$(getconf CLK_TCK)
: > "$work/cpu"; : > "$work/wakes"
for _ in $(seq "$runs"); do
  rm -rf "$work/data"
  LEXIWEAVE_START_SCENE="${LEXIWEAVE_START_SCENE:-}" "$bin" --data-dir "$work/data" >/dev/null 2>&1 &
  app=$!
  sleep 3  # start-up and the scene's opening animations
  t0=$(ticks "$app"); w0=$(wakes "$app")
  sleep "$seconds"
  t1=$(ticks "$app"); w1=$(wakes "$app")
  kill -0 "$app" 2>/dev/null || { echo "idle_cpu: the app exited early" >&2; exit 1; }
  kill "$app"; wait "$app" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.3f\n", (b - a) / hz / s * 100 }' >> "$work/cpu"
  awk -v a="$w0" -v b="$w1" -v s="$seconds" 'BEGIN { printf "%.2f\n", (b - a) / s }' >> "$work/wakes"
done
printf 'idle CPU %% of a core: '; stats < "$work/cpu"
printf 'idle wake-ups per s : '; stats < "$work/wakes"
