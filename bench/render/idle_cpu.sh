#!/usr/bin/env bash
# Idle CPU and wake-ups of the windowed game left alone: the home screen of a returning player,
# the game screen (--level 1) and the claw machine a new player starts on, each in a window under
# a virtual X server, side by side. The app-open ad does not fill (an open ad is the ad network's
# screen, which plays until it is closed, not the game's). Each settles for SETTLE seconds (default 25: start-up, then the
# 20 s the decorations go on after the last input), then over SECONDS (default 10) the process's
# user + system ticks and the voluntary context switches of all its threads (each one a sleep
# that ended: a wake-up) are read from /proc. RUNS times (default 3): min and median per screen.
# Usage: bench/render/idle_cpu.sh [path/to/lexiweave] [seconds] [runs]   (scripts/setup --bench)
#   SETTLE=3 measures the first seconds instead, while the decorations still move.
set -euo pipefail
export LEXIWEAVE_BIN=${1:-${LEXIWEAVE_BIN:-}}
[[ -z "$LEXIWEAVE_BIN" ]] && unset LEXIWEAVE_BIN
source "$(dirname "$0")/../app/common.sh"
seconds=${2:-10}
runs=${3:-3}
settle=${SETTLE:-25}
screens=(home game claw)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
wakes() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
hz=$(getconf CLK_TCK)
for s in "${screens[@]}"; do : > "$work/$s.cpu"; : > "$work/$s.wakes"; done
echo '{"appOpen": {"fillRate": 0}}' > "$work/ads.json"
for _ in $(seq "$runs"); do
  declare -A pid=() t0=() w0=()
  for s in "${screens[@]}"; do
    rm -rf "$work/$s"
    args=(--data-dir "$work/$s" --ads "$work/ads.json")
    case $s in
      home) returning_player "$work/$s" ;;
      game) returning_player "$work/$s"; args+=(--level 1) ;;
      claw) ;;
    esac
    "$bin" "${args[@]}" >/dev/null 2>&1 &
    pid[$s]=$!
  done
  sleep "$settle"
  for s in "${screens[@]}"; do t0[$s]=$(ticks "${pid[$s]}"); w0[$s]=$(wakes "${pid[$s]}"); done
  sleep "$seconds"
  for s in "${screens[@]}"; do
    p=${pid[$s]}
    t1=$(ticks "$p"); w1=$(wakes "$p")
    kill -0 "$p" 2>/dev/null || { echo "idle_cpu: the $s run exited early" >&2; exit 1; }
    kill "$p"; wait "$p" 2>/dev/null || true
    awk -v a="${t0[$s]}" -v b="$t1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.3f\n", (b - a) / hz / s * 100 }' >> "$work/$s.cpu"
    awk -v a="${w0[$s]}" -v b="$w1" -v s="$seconds" 'BEGIN { printf "%.2f\n", (b - a) / s }' >> "$work/$s.wakes"
  done
done
for s in "${screens[@]}"; do
  printf '%-5s idle CPU %% of a core: ' "$s"; stats < "$work/$s.cpu"
  printf '%-5s idle wake-ups per s : ' "$s"; stats < "$work/$s.wakes"
done
