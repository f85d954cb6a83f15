#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks the installed tree as a player's machine would
# see it: the desktop files pass their validators, and the game, started from an unrelated working
# directory, finds its data and passes a level headless without loading its window or network
# module or their libraries; with a display it opens its window from the installed module; with its
# data gone it refuses to start in one line.   tools/check-install.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

bindir=$(cmake -L -N "$build" | sed -n 's/^VT_INSTALL_BINDIR:STRING=//p')
datadir=$(cmake -L -N "$build" | sed -n 's/^VT_INSTALL_DATADIR:STRING=//p')
libdir=$(cmake -L -N "$build" | sed -n 's/^VT_INSTALL_LIBDIR:STRING=//p')
window=$(cmake -L -N "$build" | sed -n 's/^VT_WINDOW:BOOL=//p')
game="$prefix/$bindir/vantrova"
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$prefix"/share/metainfo/*.metainfo.xml
warnings=$(man --warnings -l "$prefix/share/man/man6/vantrova.6" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$warnings" >&2; exit 1; }
for size in 16x16 32x32 48x48 64x64 128x128 256x256 512x512 scalable; do
  ls "$prefix/share/icons/hicolor/$size/apps/"com.vantrova.stuntdriving.* >/dev/null
done

mkdir "$prefix/elsewhere"
cd "$prefix/elsewhere"
"$game" --version
"$game" --headless --level 1 --autoplay
loaded=$(LD_DEBUG=files "$game" --headless --level 1 --seconds 0.1 --data-dir "$prefix/data" 2>&1)
if printf '%s\n' "$loaded" | grep -E 'file=(libSDL2|libGL|libEGL|libasound|libpulse|libX11|vantrova-window|libssl|vantrova-web)'; then
  echo "a headless run of the installed game loaded the window's or the network's libraries" >&2
  exit 1
fi
ls "$prefix/$libdir/vantrova-web.so" >/dev/null
if [ "$window" = ON ]; then
  ls "$prefix/$libdir/vantrova-window.so" >/dev/null
  if [ -n "${DISPLAY:-}" ]; then
    drawn=$("$game" --level 1 --seconds 0.5 --data-dir "$prefix/data" 2>&1)
    printf '%s\n' "$drawn" | grep "first frame drawn"
  fi
fi

mv "$prefix/$datadir/content" "$prefix/moved-content"
set +e
line=$("$game" --headless --level 1 --autoplay 2>&1)
status=$?
set -e
if [ "$status" -ne 3 ] || [ "$(printf '%s\n' "$line" | wc -l)" -ne 1 ]; then
  echo "with its content folder gone the game said (status $status):" >&2
  printf '%s\n' "$line" >&2
  exit 1
fi
echo "without its content folder: $line"
