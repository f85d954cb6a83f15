#!/usr/bin/env bash
# Makes the screenshots of the AppStream metadata with the game's own --screenshot, at the
# 1280x720 reference size, in a private virtual display when none is given. The autopilot drives
# under a script that counts frames at the fixed step, so the same build gives the same pictures.
#   desktop/make-screenshots.sh [build/app/vantrova]
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/app/vantrova}")
out=desktop/screenshots
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$0" "$game"
fi
export LIBGL_ALWAYS_SOFTWARE=1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"

# shoot NAME LEVEL SECONDS: level LEVEL after SECONDS of play from the level's start.
shoot() {
  printf 'wait %s\n' "$3" > "$scratch/script.txt"
  "$game" --level "$2" --autoplay --window-size=1280x720 --data-dir "$scratch/data" \
    --script "$scratch/script.txt" --screenshot "$out/$1.png" >/dev/null 2>"$scratch/log" || {
    cat "$scratch/log" >&2
    exit 1
  }
}
shoot level-start 1 10.5
shoot ramps 20 24
shoot sunset 3 21.5
echo "screenshots in $out/"
