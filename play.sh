#!/usr/bin/env bash
# Sets up, builds and plays the game: in a window when there is a display, otherwise a headless
# demo in which the autopilot drives a level and what happens is printed.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVT_TESTS=OFF -DVT_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/vantrova "$@"
else
  echo "No display: playing the headless demo (see README for --headless options)."
  exec build/app/vantrova --headless --demo "$@"
fi
