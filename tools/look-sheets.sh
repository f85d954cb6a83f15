#!/usr/bin/env bash
# Contact sheets of how the game looks: every career level and the free track at its start, at
# its first jump and at its finish, and all fifteen cars in a showroom light. The moments come
# from a headless demo of each level (its countdown, its save points and its finish), so the
# sheets show the same frames every time for the same build.
#
#   tools/look-sheets.sh OUT_DIR [first_level last_level] [-- extra game options]
#
# Writes OUT_DIR/levels-A-B.png (ten levels a sheet) and OUT_DIR/cars.png. Run from the
# project's root after building (it uses build/app/vantrova and build/tools/car_gallery, or
# $VANTROVA and $CAR_GALLERY). Needs Xvfb, python3 and ImageMagick.
set -euo pipefail
[ $# -ge 1 ] || { sed -n 2,11p "$0"; exit 2; }
out=$1; shift
first=${1:-0}; last=${2:-40}
[ $# -ge 2 ] && shift 2
[ "${1:-}" = "--" ] && shift
extra=("$@")
exe=${VANTROVA:-build/app/vantrova}
[ -x "$exe" ] || { echo "no game at $exe (build first, or set VANTROVA)"; exit 2; }
mkdir -p "$out"
work=$(mktemp -d); xpid=""
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
for n in $(seq 140 199); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
sleep 1

# The moments of one level, in game seconds: the start, the first jump, the finish.
moments() {
  local level=$1 demo file
  if [ "$level" = 0 ]; then demo=$("$exe" --headless --demo --free --car 0 2>&1 || true); file=content/levels/free.json
  else demo=$("$exe" --headless --demo --level "$level" --car 0 2>&1 || true); file=content/levels/level$level.json; fi
  printf '%s\n' "$demo" | python3 -c '
import json, re, sys
demo = sys.stdin.read()
track = json.load(open(sys.argv[1]))
def when(pattern, default):
    m = re.search(r"\[\s*([0-9.]+) s\] " + pattern, demo)
    return float(m.group(1)) if m else default
# The free track has no countdown and no finish line: the car sets off once it is placed.
go = when("countdown: GO", when("car on the start line", 2.0) + 1.5)
finish = when("finish line crossed", when("car at its final position", go + 30))
total = sum(p[1] for p in track["pieces"] if p[0] in ("road", "ramp", "turn", "gap"))
along, jump = 0.0, None
for p in track["pieces"]:
    if p[0] == "gap":
        jump = along; break
    if p[0] in ("road", "ramp", "turn"): along += p[1]
if jump is None:
    jump = total / 2
# The car is at the lip a little before the gap begins.
t_jump = go + 1 + (finish - go - 1) * max(0.0, jump - 8) / max(total, 1)
print("%.2f %.2f %.2f" % (max(go - 0.6, 0.5), t_jump, finish + 0.3))
' "$file"
}

shoot() {  # shoot PREFIX "T1 T2 T3" game options...
  local prefix=$1 times=$2; shift 2
  local at=0 script="$work/run.txt" i=0
  : > "$script"
  for t in $times; do
    frames=$(python3 -c "print(max(1, round(($t - $at) * 60)))")
    printf 'frames %d\nscreenshot %s-%d.png\nframes 1\n' "$frames" "$prefix" "$i" >> "$script"
    at=$(python3 -c "print($t + 1/60)")
    i=$((i + 1))
  done
  DISPLAY=":$n" LIBGL_ALWAYS_SOFTWARE=1 "$exe" --data-dir "$work/data-$RANDOM" "$@" "${extra[@]}" --script "$script" \
    > "$work/game.log" 2>&1 || { echo "run failed: $*"; tail -n 3 "$work/game.log"; }
}

sheet=()
flush() {  # flush NAME: lays the shots gathered so far out on one picture
  [ ${#sheet[@]} -gt 0 ] || return 0
  montage "${sheet[@]}" -tile 3x -geometry 426x240+3+3 -pointsize 16 "$out/$1.png"
  echo "$out/$1.png"
  sheet=()
}

from=$first
for level in $(seq "$first" "$last"); do
  times=$(moments "$level")
  if [ "$level" = 0 ]; then shoot "$work/l$level" "$times" --free --car 0 --autoplay
  else shoot "$work/l$level" "$times" --level "$level" --car 0 --autoplay; fi
  name=$([ "$level" = 0 ] && echo free || echo "level $level")
  labels=("start" "jump" "finish")
  for i in 0 1 2; do
    [ -f "$work/l$level-$i.png" ] && sheet+=(-label "$name: ${labels[$i]}" "$work/l$level-$i.png")
  done
  if [ $(( (level - first + 1) % 10 )) = 0 ] || [ "$level" = "$last" ]; then
    flush "levels-$from-$level"; from=$((level + 1))
  fi
done

# The cars in a plain showroom light, from the front and from the back.
gallery=${CAR_GALLERY:-build/tools/car_gallery}
if [ -x "$gallery" ]; then
  DISPLAY=":$n" LIBGL_ALWAYS_SOFTWARE=1 "$gallery" "$work" high > "$work/gallery.log" 2>&1 || tail -n 3 "$work/gallery.log"
  for car in $(seq 0 14); do
    for side in front back; do
      [ -f "$work/car$car-$side.png" ] && sheet+=(-label "car $car, $side" "$work/car$car-$side.png")
    done
  done
  [ ${#sheet[@]} -gt 0 ] && montage "${sheet[@]}" -tile 6x -geometry 320x180+3+3 -pointsize 14 "$out/cars.png" && echo "$out/cars.png"
else
  echo "no car gallery at $gallery: build the tools (car sheet skipped)"
fi
