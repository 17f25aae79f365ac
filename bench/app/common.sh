# Shared by the whole-program benchmarks: a virtual X server of our own, the binaries, medians.
# Source it; it sets $bin, $bare, $font and $DISPLAY and stops the server on exit. XVFB_SCREEN=WxH
# sizes the server's screen (default 1280x1024).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${BUILD:-$root/build}
bin=${LEXIWEAVE_BIN:-$build/src/app/lexiweave}
bare=$build/bench/app/bare_window
font=$root/resources/fonts/DejaVuSans.ttf
for tool in Xvfb /usr/bin/time sqlite3; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing (scripts/setup --bench)" >&2; exit 1; }
done
[[ -x "$bin" ]] || { echo "bench: no game binary at $bin (build first)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
bench_cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap bench_cleanup EXIT
for n in $(seq 90 190); do
  [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
  Xvfb ":$n" -screen 0 "${XVFB_SCREEN:-1280x1024}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  break
done
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${DISPLAY#:} ]] && break; sleep 0.1; done
# No sound card on a build machine: SDL's dummy driver, as a player without speakers would get.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# min and median of numbers on stdin, one a line
stats() { sort -g | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
  printf "min %.4g  median %.4g  (n=%d)\n", v[1], m, NR }'; }

# Words of the level at 1-based position N of the shipped content, one a line.
level_words() {
  local file
  file=$(grep -o '"levels/[^"]*"' "$root/resources/content.json" | sed -n "${1}p" | tr -d '"')
  grep -o '"word": *"[A-Za-z]*"' "$root/resources/$file" | sed 's/.*"\([A-Za-z]*\)"$/\1/'
}

# Makes $1 the data folder of a player who has had the claw machine (which opens by itself at
# the first launch), so the game starts on the home screen; KEY=VALUE arguments set more of the
# player's preferences (remove_ads=1: a player who removed the ads).
returning_player() {
  local dir=$1 sql="CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID;
    INSERT OR REPLACE INTO prefs(key, value) VALUES('ClawMachine', 1);"
  shift
  for pair in "$@"; do sql+=" INSERT OR REPLACE INTO prefs(key, value) VALUES('${pair%%=*}', ${pair#*=});"; done
  mkdir -p "$dir"
  sqlite3 "$dir/prefs.db" "$sql"
}
