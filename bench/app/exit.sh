#!/usr/bin/env bash
# How long the windowed game takes to end after its last save: a word is spelled (the game
# saves), the script quits at once, and the process's system calls are timed by strace: from the
# last rename of the atomic save writer to the process's exit. Min and median of RUNS (default 10).
# Usage: bench/app/exit.sh [RUNS]        (needs scripts/setup --bench)
source "$(dirname "$0")/common.sh"
command -v strace >/dev/null || { echo "exit: strace is missing (scripts/setup --bench)" >&2; exit 1; }
runs=${1:-10}
word=$(level_words 1 | head -1)
printf 'wait 1\nspell %s\nquit\n' "$word" > "$work/script.txt"
: > "$work/ms"
for _ in $(seq "$runs"); do
  rm -rf "$work/data"
  strace -f -ttt -qq --seccomp-bpf -e trace=rename,renameat,renameat2,exit_group -o "$work/trace" \
    "$bin" --data-dir "$work/data" --script "$work/script.txt" >/dev/null 2>&1
  awk '/rename/ { last = $2 } /exit_group/ { end = $2 } END { printf "%.2f\n", (end - last) * 1000 }' "$work/trace" >> "$work/ms"
done
printf 'last save to exit ms: '; stats < "$work/ms"
