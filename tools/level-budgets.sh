#!/usr/bin/env bash
# Frame rate and peak memory of every career level in a window, for the budgets in
# docs/window.md: each level is played by the autopilot for a few seconds at each graphics
# quality, and the game's own frame-rate line ("drew N frames in T s: F frames per second") and
# the process's peak resident memory are read. Prints one row a level and, at the end, the
# lowest frame rate and the highest peak of each quality with the level they came from.
#
#   tools/level-budgets.sh [-s SECONDS] [-q "medium high"] [-l "1 2 ... 40"] [-c CPUS] [-o FILE]
#
# -c pins the game to those cores (taskset list, e.g. 10,11; default: no pinning) and the
# software renderer gets as many threads as cores named. A timing, so it is not part of
# test.sh: run it on a quiet machine and quote the figures with the command. Needs Xvfb and GNU
# time (/usr/bin/time). Uses build/app/vantrova, or $VANTROVA.
set -euo pipefail
seconds=8; qualities="medium high"; levels=$(seq 1 40); cpus=""; out=""
while getopts "s:q:l:c:o:h" opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    q) qualities=$OPTARG ;;
    l) levels=$OPTARG ;;
    c) cpus=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n 2,13p "$0"; exit 2 ;;
  esac
done
exe=${VANTROVA:-build/app/vantrova}
[ -x "$exe" ] || { echo "no game at $exe (build first, or set VANTROVA)"; exit 2; }
[ -x /usr/bin/time ] || { echo "needs GNU time at /usr/bin/time"; exit 2; }

work=$(mktemp -d); xpid=""
trap '[ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 160 199); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
  export DISPLAY=":$n"
  sleep 1
fi
export LIBGL_ALWAYS_SOFTWARE=1
pin=()
if [ -n "$cpus" ]; then
  pin=(taskset -c "$cpus")
  # One rasteriser thread a core, as on a two-core phone-class machine.
  threads=$(echo "$cpus" | tr ',' '\n' | awk -F- '{ n += (NF == 2 ? $2 - $1 + 1 : 1) } END { print n }')
  export LP_NUM_THREADS=$threads
fi

# One run: prints "FPS PEAK_MB".
measure() {
  local level=$1 quality=$2 log=$work/run.txt
  "${pin[@]}" /usr/bin/time -f "maxrss %M" "$exe" --data-dir "$work/data-$level-$quality" --level "$level" \
    --autoplay --seconds "$seconds" --graphics "$quality" --window-size=1280x720 >"$log" 2>&1 || true
  local fps kb
  fps=$(sed -n 's/.*frames in [0-9.]* s: \([0-9.]*\) frames per second.*/\1/p' "$log" | tail -1)
  kb=$(sed -n 's/^maxrss \([0-9]*\)$/\1/p' "$log" | tail -1)
  echo "${fps:-0} $(( ${kb:-0} / 1024 ))"
}

{
  printf '%-6s' level
  for q in $qualities; do printf ' %10s %8s' "$q-fps" "$q-MB"; done
  echo
  for level in $levels; do
    printf '%-6s' "$level"
    for q in $qualities; do
      read -r fps mb < <(measure "$level" "$q")
      printf ' %10s %8s' "$fps" "$mb"
      echo "$q $level $fps $mb" >>"$work/all.txt"
    done
    echo
  done
  for q in $qualities; do
    awk -v q="$q" '$1 == q { if (!seen || $3 < lo) { lo = $3; lol = $2 } if (!seen || $4 > hi) { hi = $4; hil = $2 } seen = 1 }
      END { printf "%s: lowest %s frames per second (level %s), highest peak %s MB (level %s)\n", q, lo, lol, hi, hil }' "$work/all.txt"
  done
} | tee ${out:+"$out"}
