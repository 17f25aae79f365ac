#!/usr/bin/env bash
# How long the windowed game takes to end once asked to, the way a desktop asks (SIGTERM, as on
# closing the session): a returning player on the game screen spells a word (the game saves),
# rests, then gets SIGTERM; from the signal to the process's exit (strace's clock of its
# exit_group against the shell's of the kill). Every change is saved as it happens, so the quit
# itself writes nothing unless a save is pending or failed. Min and median of RUNS (default 10).
# Usage: bench/app/exit.sh [RUNS]        (needs scripts/setup --bench)
source "$(dirname "$0")/common.sh"
command -v strace >/dev/null || { echo "exit: strace is missing (scripts/setup --bench)" >&2; exit 1; }
runs=${1:-10}
word=$(level_words 1 | head -1)
printf 'wait 3\nspell %s\nwait 60\n' "$word" > "$work/script.txt"
: > "$work/signal_ms"
for _ in $(seq "$runs"); do
  rm -rf "$work/data"
  # A returning player on the game screen, past the splash, with no app-open ad over it.
  returning_player "$work/data"
  echo '{"appOpen": {"fillRate": 0}}' > "$work/data/ads.json"
  LEXIWEAVE_START_SCENE=Main_Grid strace -f -ttt -qq --seccomp-bpf -e trace=rename,exit_group -e signal=SIGTERM \
    -o "$work/trace" "$bin" --data-dir "$work/data" --level 1 --script "$work/script.txt" \
    >/dev/null 2>&1 &
  tracer=$!
  # The script is done once the save of its word is there; then the game is asked to end.
  for _ in $(seq 200); do grep -q 'save.json")' "$work/trace" 2>/dev/null && break; sleep 0.05; done
  sleep 1.5
  game=$(pgrep -P "$tracer" | head -1)
  sent=$EPOCHREALTIME
  [[ -n "$game" ]] && kill -TERM "$game"
  wait "$tracer" || true
  awk -v sent="$sent" -v game="$game" '$1 == game && /exit_group/ { printf "%.2f\n", ($2 - sent) * 1000 }' \
    "$work/trace" >> "$work/signal_ms"
done
printf 'signal to exit ms: '; stats < "$work/signal_ms"
