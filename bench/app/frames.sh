#!/usr/bin/env bash
# Frame times of the windowed game where a player looks (a screen transition, the level-complete
# card, the claw machine, a list's first second, the daily puzzle's screens, the statistics), at
# several window sizes, each case in a window under one virtual X server, beside the bare SDL2 program drawing whole frames at the
# same size (a window-sized picture and a line of text, presented: every pixel changed). Each
# frame's work is the game's own frame log (LEXIWEAVE_FRAME_LOG: from the engine step to the end
# of the present, sleeps left out), counted over the frames that drew something between a case's
# marks. Printed per size and case: median, p99 and max frame ms and the frames over 16.7 ms,
# min and median of RUNS (default 3), and p99 and max as ratios to the bare frame's median
# measured in the same run.
# Usage: bench/app/frames.sh [RUNS]        (needs scripts/setup --bench)
#   SIZES="540x960 1080x1920 3840x2160" (the default) picks the window sizes;
#   CASES="transition card claw list daily stats" (the default) the cases. A new case is a function
#   case_NAME that prints its script and a line in setup_case for the player it starts as.
export XVFB_SCREEN=${XVFB_SCREEN:-3840x2160}
source "$(dirname "$0")/common.sh"
runs=${1:-3}
sizes=(${SIZES:-540x960 1080x1920 3840x2160})
cases=(${CASES:-transition card claw list daily stats})
[[ -x "$bare" ]] || { echo "frames: build bench/app first (no $bare)" >&2; exit 1; }
pin=()
[[ -n "${PIN:-}" ]] && pin=(taskset -c "$PIN")

# Home to the pack list and back, three times: the screens slide and fade.
case_transition() {
  printf 'wait 3\nexpect-screen main\nmark case\n'
  for _ in 1 2 3; do printf 'tap LevelsButton\nwait 1.2\nexpect-screen pack\nback\nwait 1.2\nexpect-screen main\n'; done
  printf 'mark end\nquit\n'
}
# A category's list of levels (a recycled list) opening from the pack list: its first second.
case_list() {
  printf 'wait 3\nexpect-screen main\ntap LevelsButton\nwait 1.2\nexpect-screen pack\nmark case\ntap CategoryItem\nwait 1\n'
  printf 'mark end\nexpect-screen level\nquit\n'
}
# The first level played to its last word: the level-complete card opens with its fireworks and
# the coins fly to the counter; its first frame is in the case.
case_card() {
  local words
  words=($(level_words 1))
  printf 'wait 3\nexpect-screen game\n'
  for w in "${words[@]:0:${#words[@]}-1}"; do printf 'spell %s\nwait 0.4\n' "$w"; done
  printf 'wait 0.5\nmark case\nspell %s\nwait 4\nmark end\nquit\n' "${words[-1]}"
}
# A new player's first launch: the claw machine opens by itself (its first frame is in the
# case), the claw is pulled and goes down and up again.
case_claw() {
  printf 'mark case\nwait 1.5\ntap PullButton\nwait 7\nmark end\nquit\n'
}
# The daily puzzle's screen opening from the home screen's Daily button, its calendar opening
# from there, and the way back home.
case_daily() {
  printf 'wait 3\nexpect-screen main\nmark case\ntap DailyButton\nwait 1.2\nexpect-screen daily\n'
  printf 'tap CalendarButton\nwait 1.2\nexpect-screen calendar\nback\nwait 1.2\nexpect-screen daily\n'
  printf 'back\nwait 1.2\nexpect-screen main\nmark end\nquit\n'
}
# The statistics screen over a hundred days of play (the seeded history the tests keep) opening
# from the home screen, scrolled down with the wheel at the window's middle, and closed.
case_stats() {
  local w=${1%x*} h=${1#*x}
  printf 'wait 3\nexpect-screen main\nmark case\ntap StatsButton\nwait 1.2\nexpect-screen statistics\n'
  printf 'scroll %d %d -40\nwait 1\nback\nwait 1.2\nexpect-screen main\nmark end\nquit\n' $((w / 2)) $((h / 2))
}
setup_case() {
  local dir=$1 name=$2
  rm -rf "$dir"
  mkdir -p "$dir"
  echo '{"appOpen": {"fillRate": 0}}' > "$dir/ads.json"
  case $name in
    transition | list | daily) returning_player "$dir" remove_ads=1 ;;
    stats)
      returning_player "$dir" remove_ads=1
      cp "$root/tests/e2e/saves/history-seeded.jsonl" "$dir/history.jsonl"
      ;;
    card) returning_player "$dir" remove_ads=1 ;;
    claw) sqlite3 "$dir/prefs.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID;
      INSERT INTO prefs VALUES('remove_ads', 1);" ;;
  esac
}
case_args() { [[ $1 == card ]] && echo --level 1 || true; }

# "median p99 max over" of the drawn frames of a frame log between "# case" and "# end".
frame_stats() {
  awk '/^# case/ { on = 1; next } /^# end/ { on = 0; next } on && $2 == 1 { print $1 }' "$1" | sort -g |
    awk '{ v[NR] = $1; if ($1 > 16.7) over++ }
      END { if (NR == 0) { print "0 0 0 0"; exit }
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        p = int(NR * 0.99 + 0.999999); if (p < 1) p = 1; if (p > NR) p = NR
        printf "%.3f %.3f %.3f %d %d\n", m, v[p], v[NR], over + 0, NR }'
}
bare_median() { "${pin[@]}" "$bare" "$font" "$1" 120 | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for size in "${sizes[@]}"; do
  for c in "${cases[@]}"; do
    out="$work/$size.$c"
    : > "$out"
    for _ in $(seq "$runs"); do
      setup_case "$work/data" "$c"
      "case_$c" "$size" > "$work/script.txt"
      LEXIWEAVE_START_SCENE=Main_Grid LEXIWEAVE_FRAME_LOG="$work/frames.log" "${pin[@]}" "$bin" --window "$size" \
        --data-dir "$work/data" $(case_args "$c") --script "$work/script.txt" > "$work/out.txt" 2>&1 ||
        { echo "frames: the $c run at $size failed:" >&2; tail -3 "$work/out.txt" >&2; exit 1; }
      ref=$(bare_median "$size")
      read -r med p99 max over n < <(frame_stats "$work/frames.log")
      echo "$med $p99 $max $over $n $ref" >> "$out"
    done
  done
done
col() { awk -v c="$2" '{ print $c }' "$1" | stats; }
ratio() { awk -v c="$2" '{ printf "%.4f\n", ($6 > 0 ? $c / $6 : 0) }' "$1" | stats; }
for size in "${sizes[@]}"; do
  for c in "${cases[@]}"; do
    out="$work/$size.$c"
    echo "$size $c (drawn frames: $(awk '{ print $5 }' "$out" | stats | sed 's/.*median \([^ ]*\).*/\1/'))"
    printf '  median ms : '; col "$out" 1
    printf '  p99 ms    : '; col "$out" 2
    printf '  max ms    : '; col "$out" 3
    printf '  over 16.7 : '; col "$out" 4
    printf '  bare ms   : '; col "$out" 6
    printf '  p99 / bare: '; ratio "$out" 2
    printf '  max / bare: '; ratio "$out" 3
  done
done
