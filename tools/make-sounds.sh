#!/usr/bin/env bash
# Makes every sound of the game into content/sounds/*.ogg, the same way each time: the effects
# from tools/sound_synth, the music and jingles from the note data in content/sounds/notes,
# rendered by fluidsynth with the General MIDI font of fluid-soundfont-gm. The game only reads the
# Ogg files, so building it needs none of this.
#
#   tools/make-sounds.sh [BUILD_DIR]       (default: build)
#
# Needs: fluidsynth fluid-soundfont-gm vorbis-tools sox (tools/setup-debian.sh --sound-tools).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=content/sounds
font=/usr/share/sounds/sf2/FluidR3_GM.sf2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target sound_synth note_midi >/dev/null
"$build/tools/sound_synth" "$work" >/dev/null
for wav in "$work"/*.wav; do
  name=$(basename "$wav" .wav)
  oggenc -Q -q 4 --serial 1 -o "$out/$name.ogg" "$wav"
done

# Loops are played twice and the second pass kept, so the reverb ringing over the seam is in the
# file and the loop joins without a gap; jingles keep their tail.
render() {
  local name=$1 repeats=$2
  local frames
  frames=$("$build/tools/note_midi" "$out/notes/$name.txt" "$work/$name.mid" "$repeats")
  fluidsynth -q -n -i -r 44100 -g 0.6 -F "$work/$name.raw.wav" "$font" "$work/$name.mid" >/dev/null 2>&1
  if [ "$repeats" -gt 1 ]; then
    sox -D "$work/$name.raw.wav" "$work/$name.wav" trim "${frames}s" "${frames}s"
  else
    # The last note rings for a second and a half, then fades.
    sox -D "$work/$name.raw.wav" "$work/$name.wav" trim 0 "$((frames + 66150))s" fade 0 -0 0.5
  fi
  oggenc -Q -q 2 --serial 1 -o "$out/$name.ogg" "$work/$name.wav"
}
for music in menu_music level_music showroom_music; do render "$music" 2; done
for jingle in win_jingle fail_jingle; do render "$jingle" 1; done
du -ch "$out"/*.ogg | tail -1
