#!/usr/bin/env bash
# Takes the screenshots the AppStream metadata shows, with the game's own headless screenshots,
# into packaging/screenshots/ (committed; the project's site serves them at the addresses the
# metadata names). Usage: packaging/screenshots.sh [BINARY]   (needs the sqlite3 command)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/src/app/lexiweave}
out=$root/packaging/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v sqlite3 >/dev/null || { echo "screenshots: the sqlite3 command is missing (scripts/setup --bench)" >&2; exit 1; }

# A player who has had the claw machine (it opens by itself at the first launch) and has read
# the first run's notice about usage data.
returning() {
  mkdir -p "$1"
  sqlite3 "$1/prefs.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID;
    INSERT INTO prefs VALUES('ClawMachine', 1); INSERT INTO prefs VALUES('analytics_notice_shown', 1);"
}
# Words of the level at 1-based position N of the shipped content.
level_words() {
  local file
  file=$(grep -o '"levels/[^"]*"' "$root/resources/content.json" | sed -n "${1}p" | tr -d '"')
  grep -o '"word": *"[A-Za-z]*"' "$root/resources/$file" | sed 's/.*"\([A-Za-z]*\)"$/\1/'
}
shoot() {  # NAME SCRIPT-TEXT ARGS...
  local name=$1 script=$2
  shift 2
  printf '%s\nscreenshot %s\n' "$script" "$work/$name.png" > "$work/$name.txt"
  LEXIWEAVE_START_SCENE=Main_Grid "$bin" --headless --seed 7 --window 540x960 --script "$work/$name.txt" "$@"
  mv "$work/$name.png" "$out/$name.png"
}

mkdir -p "$out"
returning "$work/home"
shoot home "wait 2" --data-dir "$work/home"
returning "$work/level"
words=$(level_words 40 | head -2)
shoot level "wait 2$(printf '\nspell %s\nwait 0.6' $words)
wait 1" --data-dir "$work/level" --level 40
returning "$work/packs"
shoot packs "wait 2
tap LevelsButton
wait 1.5" --data-dir "$work/packs"
shoot claw "wait 2" --data-dir "$work/claw"
echo "screenshots: $(ls "$out" | tr '\n' ' ')"
