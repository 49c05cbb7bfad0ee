#!/usr/bin/env bash
# Remakes the game's sound effects and music under assets/audio from nothing but sox and lame.
# Developer tools only: the game loads the committed files.
set -euo pipefail
command -v sox >/dev/null || { echo "needs sox (apt-get install sox)"; exit 1; }
command -v lame >/dev/null || { echo "needs lame (apt-get install lame)"; exit 1; }

root="$(cd "$(dirname "$0")/../.." && pwd)"
sfx="$root/assets/audio/sfx"
music="$root/assets/audio/music"
mkdir -p "$sfx" "$music"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
rate=44100

mix() {  # mix OUT IN...
    local out="$1"; shift
    if [ "$#" -eq 1 ]; then cp "$1" "$out"; else sox -m "$@" "$out"; fi
}

# --- sound effects: short, soft attack, one shared warm timbre ---
sox -n -r $rate -c 1 "$work/click_a.wav" synth 0.05 pluck E6 fade q 0.002 0.05 0.04 gain -6
sox -n -r $rate -c 1 "$work/click_b.wav" synth 0.05 sine B6 fade q 0.001 0.05 0.045 gain -14
mix "$work/click.wav" "$work/click_a.wav" "$work/click_b.wav"
sox "$work/click.wav" -r $rate -c 1 -b 16 "$sfx/click.wav" norm -4

i=1
for pitch in A2 C3 E3; do
    sox -n -r $rate -c 1 "$work/hit_thump.wav" synth 0.22 sine "$pitch" fade q 0.002 0.22 0.18 gain -3
    sox -n -r $rate -c 1 "$work/hit_noise.wav" synth 0.12 brownnoise fade q 0.001 0.12 0.1 \
        lowpass $((1400 + i * 300)) gain -4
    mix "$work/hit.wav" "$work/hit_thump.wav" "$work/hit_noise.wav"
    sox "$work/hit.wav" -r $rate -c 1 -b 16 "$sfx/hit_$i.wav" norm -3
    i=$((i + 1))
done

sox -n -r $rate -c 1 "$work/stagger_a.wav" synth 0.6 sine 520-180 tremolo 14 60 fade q 0.01 0.6 0.35 gain -4
sox -n -r $rate -c 1 "$work/stagger_b.wav" synth 0.6 triangle 260-90 fade q 0.01 0.6 0.4 gain -10
mix "$work/stagger.wav" "$work/stagger_a.wav" "$work/stagger_b.wav"
sox "$work/stagger.wav" -r $rate -c 1 -b 16 "$sfx/stagger.wav" norm -3

parts=()
for note in C4 E4 G4 C5; do
    sox -n -r $rate -c 1 "$work/bs_$note.wav" synth 0.9 sawtooth "$note" lowpass 1800 \
        fade q 0.03 0.9 0.6 gain -12
    parts+=("$work/bs_$note.wav")
done
sox -n -r $rate -c 1 "$work/bs_drum.wav" synth 0.35 sine 110-50 fade q 0.002 0.35 0.3
parts+=("$work/bs_drum.wav")
mix "$work/battle_start.wav" "${parts[@]}"
sox "$work/battle_start.wav" -r $rate -c 1 -b 16 "$sfx/battle_start.wav" reverb 30 norm -3

# --- voice blips: a soft vocal tick the typing dialogue plays every few letters ---
sox -n -r $rate -c 1 "$work/blip_a.wav" synth 0.045 square 560 lowpass 2400 fade q 0.003 0.045 0.03 gain -10
sox -n -r $rate -c 1 "$work/blip_b.wav" synth 0.045 sine 1120 fade q 0.002 0.045 0.035 gain -16
mix "$work/blip.wav" "$work/blip_a.wav" "$work/blip_b.wav"
sox "$work/blip.wav" -r $rate -c 1 -b 16 "$sfx/dialogue_blip.wav" norm -6

# --- music: a pad under a plucked arpeggio, looped seamlessly ---
# song OUT BEAT_SECONDS "CHORD;CHORD;..." where a chord is "root third fifth"
song() {
    local out="$1" beat="$2" chords="$3" pad_type="$4"
    local bar; bar=$(echo "$beat * 4" | bc -l)
    local eighth; eighth=$(echo "$beat / 2" | bc -l)
    local pads=() arps=() n=0
    IFS=';' read -ra list <<<"$chords"
    for chord in "${list[@]}"; do
        read -ra notes <<<"$chord"
        local tones=()
        for note in "${notes[@]}"; do
            sox -n -r $rate -c 2 "$work/pad_${n}_$note.wav" synth "$bar" "$pad_type" "${note}" \
                tremolo 0.5 20 fade t 0.4 "$bar" 0.4 gain -14
            tones+=("$work/pad_${n}_$note.wav")
        done
        mix "$work/pad_$n.wav" "${tones[@]}"
        pads+=("$work/pad_$n.wav")
        # root, third, fifth, octave up and back, twice per bar
        local up=()
        for note in "${notes[@]}"; do up+=("$(echo "$note" | sed 's/\([A-G]b\?\)\([0-9]\)/echo "\1$((\2 + 2))"/e')"); done
        local pattern=("${up[0]}" "${up[1]}" "${up[2]}" "${up[1]}" "${up[0]}" "${up[2]}" "${up[1]}" "${up[2]}")
        local steps=() k=0
        for note in "${pattern[@]}"; do
            sox -n -r $rate -c 2 "$work/arp_${n}_$k.wav" synth "$eighth" pluck "$note" fade q 0.005 "$eighth" 0.2 gain -10
            steps+=("$work/arp_${n}_$k.wav")
            k=$((k + 1))
        done
        sox "${steps[@]}" "$work/arp_$n.wav"
        arps+=("$work/arp_$n.wav")
        n=$((n + 1))
    done
    sox "${pads[@]}" "$work/pads.wav"
    sox "${arps[@]}" "$work/arps.wav"
    sox -m -v 1.0 "$work/pads.wav" -v 0.8 "$work/arps.wav" "$work/song.wav" reverb 45 50 80 norm -2
    lame --quiet -b 96 "$work/song.wav" "$out"
}

song "$music/menu.mp3" 0.75 \
    "C3 E3 G3;A2 C3 E3;F2 A2 C3;G2 B2 D3;C3 E3 G3;A2 C3 E3;D3 F3 A3;G2 B2 D3;F2 A2 C3;G2 B2 D3;E3 G3 B3;A2 C3 E3;F2 A2 C3;G2 B2 D3;C3 E3 G3;C3 E3 G3" \
    sine
song "$music/prison.mp3" 0.9 \
    "A2 C3 E3;F2 A2 C3;D3 F3 A3;E2 G2 B2;A2 C3 E3;G2 B2 D3;F2 A2 C3;E2 G2 B2;A2 C3 E3;F2 A2 C3;D3 F3 A3;E2 G2 B2" \
    triangle
du -ch "$sfx"/*.wav "$music"/*.mp3 | tail -1
