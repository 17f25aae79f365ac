#!/usr/bin/env bash
# Makes the game's shipped sounds: builds the generator, renders its MIDI sources with FluidSynth
# and the General MIDI sound font, mixes in the synthesised layers, trims, fades and levels every
# clip with sox and encodes Ogg Vorbis into resources/sounds/ (effects, mono) and resources/Music/
# (tracks, stereo). Needs the packages of `scripts/setup --sounds`.
# Usage: tools/soundgen/render.sh [REPO_ROOT]
set -euo pipefail

root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
sf2=/usr/share/sounds/sf2/FluidR3_GM.sf2
for tool in fluidsynth sox; do
  command -v "$tool" >/dev/null || { echo "render: $tool is missing (scripts/setup --sounds)" >&2; exit 1; }
done
[[ -f $sf2 ]] || { echo "render: $sf2 is missing (scripts/setup --sounds)" >&2; exit 1; }

cmake -S "$root/tools/soundgen" -B "$root/build/soundgen" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/soundgen" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/build/soundgen/soundgen" "$work/src"

# -R: sox seeds its dither and stream numbers the same every run, so the files are reproducible.
sx() { sox -R -V1 "$@"; }
overall() { sox -R -V1 "$1" -n stats 2>&1 | awk -v k="$2" 'index($0, k) == 1 { n = split(substr($0, length(k) + 1), f, " "); print f[1] }'; }
# Chorus off (its sweep would differ between renders); a soft hall for everything.
render() {
  fluidsynth -n -i -q -C 0 -R 1 -g 0.35 -r 44100 \
    -o synth.reverb.room-size=0.62 -o synth.reverb.damp=0.4 -o synth.reverb.width=0.9 -o synth.reverb.level=0.55 \
    -F "$2" "$sf2" "$1" >/dev/null 2>&1
}

sounds=$root/resources/sounds
music=$root/resources/Music
mkdir -p "$sounds" "$music"
rm -f "$sounds"/*.ogg "$music"/*.ogg

# Music levels: every track is brought to the same RMS, with a gentle limiter keeping peaks clear.
track_rms=-20
while read -r kind name midi_peak synth_peak final_peak max_seconds; do
  [[ $kind == "#"* || -z $kind ]] && continue
  w=$work/$name
  if [[ $kind == track ]]; then
    render "$work/src/tracks/$name.mid" "$w.raw.wav"
    # Start at the first note, end when the last tail has died away, no click at either end.
    sx "$w.raw.wav" -b 32 -e floating-point "$w.cut.wav" highpass 25 silence 1 0.005 -62d reverse silence 1 0.005 -62d reverse
    sx "$w.cut.wav" -b 32 -e floating-point "$w.trim.wav" fade h 0.005 -0 2.5
    rms=$(overall "$w.trim.wav" "RMS lev dB")
    gain=$(awk -v t="$track_rms" -v r="$rms" 'BEGIN { printf "%.2f", t - r }')
    sx "$w.trim.wav" -b 32 -e floating-point "$w.level.wav" gain "$gain" \
      compand 0.001,0.25 6:-70,-70,-9,-9,0,-4.5 0 -90 0.002
    sx "$w.level.wav" -C 3 "$music/$name.ogg"
  else
    layers=()
    if [[ $midi_peak != - ]]; then
      render "$work/src/fx/$name.mid" "$w.fluid.wav"
      sx "$w.fluid.wav" -b 32 -e floating-point "$w.m.wav" remix - silence 1 0.0005 -60d gain -n "$midi_peak"
      layers+=(-v 1 "$w.m.wav")
    fi
    if [[ $synth_peak != - ]]; then
      sx "$work/src/fx/$name.synth.wav" -b 32 -e floating-point "$w.s.wav" gain -n "$synth_peak"
      layers+=(-v 1 "$w.s.wav")
    fi
    if (( ${#layers[@]} > 3 )); then sx -m "${layers[@]}" "$w.mix.wav"; else cp "${layers[2]}" "$w.mix.wav"; fi
    fade_out=$(awk -v m="$max_seconds" 'BEGIN { printf "%.3f", m * 0.3 }')
    sx "$w.mix.wav" -b 32 -e floating-point "$w.cut.wav" highpass 25 trim 0 "$max_seconds" reverse silence 1 0.002 -65d reverse
    sx "$w.cut.wav" -b 32 -e floating-point "$w.done.wav" fade h 0.005 -0 "$fade_out" gain -n "$final_peak"
    sx "$w.done.wav" -C 5 "$sounds/$name.ogg"
  fi
  echo "render: $kind $name"
done < "$work/src/manifest.txt"
