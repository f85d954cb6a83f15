#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and play, when any is missing.
# Uses sudo when not run as root. Safe to run again: it does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev libsdl2-dev libimgui-dev libstb-dev libpng-dev libjpeg-dev
  nlohmann-json3-dev libcpp-httplib-dev libssl-dev
  libharfbuzz-dev libfreetype-dev libicu-dev fonts-noto-core fonts-noto-cjk fonts-material-design-icons-iconfont
  libnotify-bin gettext
  libgl-dev libegl-dev libgl1-mesa-dri xvfb xauth
  clang libclang-rt-dev
  librsvg2-bin desktop-file-utils appstream man-db
)
# Only for remaking the committed sounds (tools/make-sounds.sh) and measuring a run's mix.
if [ "${1:-}" = "--sound-tools" ]; then
  packages+=(fluidsynth fluid-soundfont-gm vorbis-tools sox libsox-fmt-base)
fi
# For building and checking the Debian package (tools/build-deb.sh).
if [ "${1:-}" = "--package-tools" ]; then
  packages+=(dpkg-dev debhelper lintian)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
