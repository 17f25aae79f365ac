# Writes the script of a normal session to stdout: the first three levels played through their
# level-complete cards, the hint buttons tried until the coins run out (the not-enough-coins
# popup) and the back key. Source common.sh first.
play_script() {
  echo "wait 1"
  for level in 1 2 3; do
    for w in $(level_words "$level"); do printf 'spell %s\nwait 0.4\n' "$w"; done
    # The card's next-level button, in window pixels of the 540 x 960 window.
    printf 'wait 1.5\ntap 270 550\nwait 1\n'
  done
  # The three hint buttons right and left of the wheel, many times: coins run out.
  for _ in $(seq 12); do printf 'tap 475 665\nwait 0.3\ntap 475 815\nwait 0.3\ntap 65 815\nwait 0.3\n'; done
  printf 'key Escape\nwait 0.5\ntap 270 480\nwait 0.5\nkey Escape\nwait 0.5\n'
}
