#!/usr/bin/env bash
# Measures every shipped clip with sox, since nobody checks them by ear: length, peak, RMS level,
# DC offset, and the peak of the first and last 5 ms, the first 0.1 ms (a click there is audible at every play).
# Exits 1 when a clip breaks a rule:
#   every clip: peak below -1 dBFS (no clipping after decoding), no DC offset, the first 0.1 ms below
#               -30 dBFS (a ramp from silence, not a step) and the last 5 ms below -40 dBFS;
#   effects:    at most 2 s long;
#   tracks:     1 to 3 minutes long, RMS levels within 2 dB of each other.
# Usage: tools/soundgen/soundstats.sh [--spectrograms DIR] [REPO_ROOT]
set -euo pipefail

spectra=""
if [[ ${1:-} == --spectrograms ]]; then spectra=$2; shift 2; mkdir -p "$spectra"; fi
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
command -v sox >/dev/null || { echo "soundstats: sox is missing (scripts/setup --sounds)" >&2; exit 1; }

# The first number after KEY in sox's stats (the overall column for stereo).
field() { awk -v k="$2" 'index($0, k) == 1 { split(substr($0, length(k) + 1), f, " "); print f[1]; exit }' <<<"$1"; }
peak() { field "$(sox -V1 "$1" -n "${@:2}" stats 2>&1)" "Pk lev dB"; }

fail=0
printf '%-22s %8s %8s %8s %9s %8s %8s  %s\n' clip seconds peak_dB rms_dB dc head_dB tail_dB verdict
declare -A track_rms
check() {  # file kind
  local f=$1 kind=$2 s len pk rms dc head tail why=()
  s=$(sox -V1 "$f" -n stats 2>&1)
  len=$(field "$s" "Length s"); pk=$(field "$s" "Pk lev dB"); rms=$(field "$s" "RMS lev dB")
  dc=$(field "$s" "DC offset")
  head=$(peak "$f" trim 0 0.0001); tail=$(peak "$f" trim -0.005)
  awk -v p="$pk" 'BEGIN { exit !(p >= -1) }' && why+=("peak")
  awk -v d="$dc" 'BEGIN { exit !(d > 0.01 || d < -0.01) }' && why+=("dc")
  awk -v h="$head" 'BEGIN { exit !(h != "-inf" && h > -30) }' && why+=("click-at-start")
  awk -v t="$tail" 'BEGIN { exit !(t != "-inf" && t > -40) }' && why+=("click-at-end")
  if [[ $kind == effect ]]; then
    awk -v l="$len" 'BEGIN { exit !(l > 2) }' && why+=("too-long")
  else
    awk -v l="$len" 'BEGIN { exit !(l < 60 || l > 180) }' && why+=("length")
    track_rms[$f]=$rms
  fi
  local verdict=ok
  if (( ${#why[@]} )); then verdict="FAIL ${why[*]}"; fail=1; fi
  printf '%-22s %8.3f %8s %8s %9s %8s %8s  %s\n' "$(basename "$f")" "$len" "$pk" "$rms" "$dc" "$head" "$tail" "$verdict"
  if [[ -n $spectra ]]; then
    sox -V1 "$f" -n spectrogram -o "$spectra/$(basename "${f%.*}").png" -t "$(basename "$f")" -x 1200 -y 257
  fi
}

shopt -s nullglob
for f in "$root"/resources/sounds/*.ogg; do check "$f" effect; done
for f in "$root"/resources/Music/*.ogg; do check "$f" track; done

if (( ${#track_rms[@]} )); then
  spread=$(printf '%s\n' "${track_rms[@]}" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f", hi - lo }')
  echo "tracks: RMS spread ${spread} dB (limit 2)"
  awk -v s="$spread" 'BEGIN { exit !(s > 2) }' && { echo "FAIL: track levels differ by more than 2 dB"; fail=1; }
fi
exit $fail
