# Writes the script of a normal first session to stdout, for a new player whose ad network is
# $ads_json: the app-open ad closed with its own control, the claw machine of the first launch
# (a move, a pull, the prize claimed), the settings popup, the pack and level lists, the first three levels through their level-complete
# cards (the interstitial the cadence shows after the second closed), a hint on the
# fourth, and the back key out to the home screen. Source common.sh first.
ads_json='{"seed": 3, "initialization": {"delaySeconds": 0.2},
  "interstitial": {"loadLatencySeconds": 0.2, "adDurationSeconds": 3, "skipAfterSeconds": 1},
  "rewarded": {"loadLatencySeconds": 0.2}, "appOpen": {"loadLatencySeconds": 0.2}}'
play_script() {
  # The app-open ad shows about a second after it loads; its close control sits top right.
  printf 'wait 2\ntap 490 50\nwait 5\n'
  # The claw's controls and its prize popup's claim button, in pixels of the 540 x 960 window.
  printf 'hold 215 852 0.3\ntap 405 852\nwait 5.5\ntap 175 600\nwait 2\nexpect-screen main\n'
  printf 'tap SettingsButton\nwait 0.8\ntap DoneButton\nwait 0.5\n'
  printf 'tap LevelsButton\nwait 1\nexpect-screen pack\ntap CategoryItem\nwait 1\nexpect-screen level\n'
  printf 'tap LevelItem\nwait 1\nexpect-screen game\n'
  for level in 1 2 3; do
    for w in $(level_words "$level"); do printf 'spell %s\nwait 0.4\n' "$w"; done
    # The interstitial comes 1.5 s after the second level; closed once its control is up.
    if [[ $level == 2 ]]; then printf 'wait 3.5\nclose-ad\nwait 0.5\n'; else printf 'wait 2\n'; fi
    printf 'tap NextButton\nwait 1\n'
  done
  printf 'tap HintButton\nwait 0.8\n'
  printf 'back\nwait 0.5\nexpect-screen level\nback\nwait 0.5\nexpect-screen pack\nback\nwait 0.5\nexpect-screen main\n'
}
