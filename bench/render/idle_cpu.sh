#!/usr/bin/env bash
# Idle CPU of the windowed app with nothing moving: starts it under a virtual X server, lets the
# start scene settle, then reads the process's user + system ticks from /proc over 10 seconds.
# Usage: bench/render/idle_cpu.sh [path/to/lexiweave] [seconds]   (needs Xvfb: apt-get install xvfb)
set -euo pipefail
bin=${1:-./build/src/app/lexiweave}
seconds=${2:-10}
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is not installed (apt-get install xvfb)" >&2; exit 1; }
[[ -x "$bin" ]] || { echo "idle_cpu: no binary at $bin" >&2; exit 1; }

display=":$((90 + RANDOM % 100))"
data=$(mktemp -d)
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() {
  [[ -n "$app" ]] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
sleep 1
DISPLAY="$display" SDL_AUDIODRIVER=dummy LEXIWEAVE_START_SCENE="${LEXIWEAVE_START_SCENE:-}" "$bin" --data-dir "$data" >/dev/null 2>&1 &
app=$!
sleep 3  # start-up and the scene's opening animations
ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)
kill -0 "$app" 2>/dev/null || { echo "idle_cpu: the app exited early" >&2; exit 1; }
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle CPU: %.2f%% of one core over %d s (%d ticks)\n", (b - a) / hz / s * 100, s, b - a }'
