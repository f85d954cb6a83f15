#!/usr/bin/env bash
# The game in a browser (docs/web.md).
#   ./web.sh          install what is missing, build, and serve on http://127.0.0.1:8021/
#   ./web.sh build    install and build only (build-web/site/)
#   ./web.sh test     build, then play in headless Chromium over the DevTools protocol
# Debian's packages: emscripten, chromium, dpkg-dev (apt-get source). The libraries are built from
# Debian's source packages once, into build-web/deps; the DevTools client comes from npm.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
out=$root/build-web
deps=$out/deps/prefix
site=$out/site
port=${VT_WEB_PORT:-8021}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export VT_WEB_JOBS=${VT_WEB_JOBS:-6}

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

install_tools() {
  local need=()
  command -v emcc >/dev/null || need+=(emscripten)
  command -v dpkg-source >/dev/null || need+=(dpkg-dev)
  command -v brotli >/dev/null || need+=(brotli)
  command -v pyftsubset >/dev/null || need+=(fonttools)
  [ -x /usr/sbin/icupkg ] || need+=(icu-devtools)
  [ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
  [ -f /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf ] || need+=(fonts-noto-core)
  [ -f /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc ] || need+=(fonts-noto-cjk)
  [ -f /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf ] ||
    need+=(fonts-material-design-icons-iconfont)
  if [ "${1:-}" = test ]; then command -v chromium >/dev/null || need+=(chromium); fi
  if [ ${#need[@]} -gt 0 ]; then
    echo "web: installing ${need[*]} from Debian"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
  fi
}

# The libraries depend only on their build script, this Emscripten and the Debian source versions
# they are built from, so a copy is kept in the user's cache under a key made of those three: a
# fresh checkout on the same machine takes them from there instead of building them again (about
# nine minutes on two cores). VT_WEB_CACHE=0 neither reads nor fills the cache.
deps_cache=${XDG_CACHE_HOME:-$HOME/.cache}/vantrova/web-deps
deps_key() {
  local p v
  {
    sha256sum <tools/web/build-deps.sh
    emcc --version | head -n1
    for p in libsdl2 bullet freetype harfbuzz sqlite3 libstb zlib libpng1.6 libjpeg-turbo imgui icu; do
      v=$(apt-cache showsrc "$p" 2>/dev/null | sed -n 's/^Version: //p' | sort -Vr | head -n1)
      [ -n "$v" ] || return 1  # no deb-src entry yet: no key until build-deps.sh adds one
      echo "$p $v"
    done
  } | sha256sum | cut -c1-16
}
restore_deps() {
  local key
  [ "${VT_WEB_CACHE:-1}" = 1 ] && [ ! -f "$deps/.done-json" ] && key=$(deps_key) && [ -d "$deps_cache/$key" ] ||
    return 0
  rm -rf "$deps"
  mkdir -p "$(dirname "$deps")"
  cp -a "$deps_cache/$key" "$deps"
  echo "web: the libraries come from the cache ($deps_cache/$key)"
}
keep_deps() {
  local key tmp
  [ "${VT_WEB_CACHE:-1}" = 1 ] && key=$(deps_key) && [ ! -d "$deps_cache/$key" ] || return 0
  mkdir -p "$deps_cache"
  tmp=$(mktemp -d "$deps_cache/.new.XXXXXX")
  cp -a "$deps/." "$tmp/"
  # Renamed into place whole, so a copy cut short is never taken for a complete one.
  mv -T "$tmp" "$deps_cache/$key" 2>/dev/null || rm -rf "$tmp"
}

build_game() {
  restore_deps
  tools/web/build-deps.sh "$deps"
  keep_deps
  # pkg-config finds the browser's libraries only; the toolchain file keeps CMake off the host's.
  # Warnings are errors in the native build (GCC); this one is clang, whose extra warnings are
  # shown but do not stop the page from building.
  PKG_CONFIG_LIBDIR=$deps/lib/pkgconfig emcmake cmake -S . -B "$out/game" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DVT_WERROR=OFF -DVT_TESTS=OFF -DVT_BENCH=OFF -DCMAKE_UNITY_BUILD=ON \
    -DVT_WEB_DEPS="$deps" -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" >"$out/configure.log" ||
    { cat "$out/configure.log"; exit 1; }
  cmake --build "$out/game" -j"$VT_WEB_JOBS" --target vantrova
  mkdir -p "$site/fonts"
  cp "$out"/game/app/index.{html,js,wasm,data,worker.js} "$site/"
  cp /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc "$site/fonts/"
  # Served compressed: what a player downloads is the .br (or .gz) beside each file.
  for f in "$site"/index.* "$site"/fonts/*; do
    case $f in *.br | *.gz) continue ;; esac
    [ "$f.br" -nt "$f" ] || brotli -f -q 9 -o "$f.br" "$f"
    [ "$f.gz" -nt "$f" ] || gzip -9 -k -f "$f"
  done
  echo "web: built $site ($(du -ch "$site"/index.*.br | tail -n1 | cut -f1) to download, compressed)"
}

case ${1:-serve} in
  build)
    install_tools
    build_game
    ;;
  serve)
    install_tools
    build_game
    echo "web: open http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec node tools/web/serve.mjs "$site" "$port"
    ;;
  test)
    install_tools test
    build_game
    [ -d "$out/node/node_modules/chrome-remote-interface" ] ||
      npm install --prefix "$out/node" --no-audit --no-fund --silent chrome-remote-interface@0.33 >/dev/null
    VT_NODE_MODULES=$out/node/node_modules node tools/web/browser_test.mjs "$site" "$out/test"
    ;;
  *)
    echo "usage: ./web.sh [serve|build|test]" >&2
    exit 2
    ;;
esac
