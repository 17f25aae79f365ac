#!/usr/bin/env bash
# The soak: every level of the shipped content in one headless run, the way a player goes: the
# splash, the home screen's play button, each level's words spelled, the level-complete card's
# next button. A player who removed the ads (no interstitial or house ad between levels). While it
# runs, the process's resident memory and the save's last completed level are read every 0.1 s;
# printed: RSS once the first level is done, at a few levels on the way, at the end, the peak,
# the growth from after the first level to the end, and the slope in kB per level (least
# squares over the levels after the first). RUNS times (default 1).
# WINDOW=1 plays it in a 540 x 960 window under the virtual X server instead, at the display's
# pace (about six seconds a level), as a long windowed session.
# PACE=F scales the waits between a word and the next, and on the level-complete card, by F (default
# 1), and under 1 the words are typed on the keyboard (a letter a frame, then Enter) instead of
# swiped (a pointer move a frame, eight pixels each): every level, word, card, save and screen is
# still played and drawn, only the frames between them are fewer. PACE=0.4 plays the 970 levels in
# a window in about an hour instead of three.
# Usage: bench/app/soak.sh [RUNS] [LEVELS]        (needs scripts/setup --bench)
source "$(dirname "$0")/common.sh"
runs=${1:-1}
levels=${2:-$(grep -c '"levels/' "$root/resources/content.json")}
pace=${PACE:-1}
# The card's wait never goes under what the card takes to offer its Next button (1.2 s), nor the
# wait after it under the card's leaving (0.7 s).
scaled() { awk -v s="$1" -v p="$pace" -v least="${2:-0}" 'BEGIN { v = s * p; printf "%.2f", v < least ? least : v }'; }
play=spell
awk -v p="$pace" 'BEGIN { exit !(p < 1) }' && play=type
word_wait=$(scaled 0.3) card_wait=$(scaled 2.5 1.2) next_wait=$(scaled 1 0.7)
{
  printf 'wait 5\nexpect-screen main\ntap PlayButton\nwait 1\n'
  for level in $(seq "$levels"); do
    for w in $(level_words "$level"); do printf '%s %s\nwait %s\n' "$play" "$w" "$word_wait"; done
    printf 'wait %s\ntap NextButton\nwait %s\n' "$card_wait" "$next_wait"
  done
  echo quit
} > "$work/soak.txt"
echo "soak: $levels levels, $(grep -c "^$play" "$work/soak.txt") words ($([[ $play == type ]] && echo typed || echo spelled))"
for run in $(seq "$runs"); do
  rm -rf "$work/data"
  returning_player "$work/data" remove_ads=1
  mode=(--headless)
  [[ -n "${WINDOW:-}" ]] && mode=(--window 540x960)
  "$bin" "${mode[@]}" --data-dir "$work/data" --script "$work/soak.txt" > "$work/out.txt" 2>&1 &
  app=$!
  : > "$work/samples"
  t0=$EPOCHREALTIME
  while kill -0 "$app" 2>/dev/null; do
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$app/status" 2>/dev/null || true)
    level=$(grep -o '"last_completed_level_number":[0-9]*' "$work/data/save.json" 2>/dev/null | cut -d: -f2 || true)
    [[ -n "$rss" ]] && echo "${level:-0} $rss" >> "$work/samples"
    sleep 0.1
  done
  wait "$app" && code=0 || code=$?
  seconds=$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }')
  done_levels=$(grep -o '"last_completed_level_number":[0-9]*' "$work/data/save.json" | cut -d: -f2)
  echo "run $run: exit $code after ${seconds} s, $done_levels levels completed"
  [[ $code -ne 0 ]] && tail -3 "$work/out.txt"
  awk -v want="$levels" '
    { level = $1; rss = $2; if (!(level in first)) first[level] = rss; if (rss > peak) peak = rss; end = rss
      if (level >= 1) { if (start == "") start = rss; n++; sx += level; sy += rss; sxx += level * level; sxy += level * rss } }
    END {
      if (start == "") { print "  no sample after the first level"; exit 1 }
      printf "  RSS after level 1: %.1f MB\n", start / 1024
      split("10 100 250 500 750", marks, " ")
      for (i = 1; i <= 5; i++) if ((marks[i] in first) && marks[i] < want) printf "  RSS at level %d: %.1f MB\n", marks[i], first[marks[i]] / 1024
      printf "  RSS at the end: %.1f MB (%+.1f %% of after level 1), peak %.1f MB\n", end / 1024, (end - start) * 100 / start, peak / 1024
      if (n > 1 && n * sxx - sx * sx > 0) printf "  slope: %.2f kB per level\n", (n * sxy - sx * sy) / (n * sxx - sx * sx)
    }' "$work/samples"
done
