#!/usr/bin/env bash
# Builds the libraries the game links (SDL2, Bullet, FreeType, HarfBuzz, SQLite, Dear ImGui, stb,
# zlib, libpng, libjpeg-turbo, ICU with only the data the text renderer uses) to WebAssembly from
# Debian's own source packages, into PREFIX (lib/, include/, lib/pkgconfig/).
# Emscripten's ports download their sources from the internet; these come from the same Debian
# archive as the native build's -dev packages, so both builds use the same library versions.
# Everything is built with -pthread: the game runs threads, and wasm objects with and without
# shared memory cannot be linked together.
#
# Usage: tools/web/build-deps.sh PREFIX   (sources are unpacked beside it, in PREFIX/../src)
set -euo pipefail

prefix=$(realpath -m "${1:?usage: build-deps.sh PREFIX}")
src=$(dirname "$prefix")/src
jobs=${VT_WEB_JOBS:-6}
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$src"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
flags="-O2 -pthread"

# apt-get source needs a deb-src line; Debian's images ship only the binary one.
ensure_deb_src() {
  if apt-get indextargets --format '$(TARGET_OF)' 2>/dev/null | grep -qx deb-src; then return; fi
  local list=/etc/apt/sources.list.d/debian-src.sources
  echo "web: adding a deb-src entry ($list) for apt-get source"
  sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: .*/Types: deb-src/' |
    $SUDO tee "$list" >/dev/null
  $SUDO apt-get update -qq
}

# Unpacks a Debian source package once; prints the unpacked folder.
fetch() {
  local pkg=$1
  local dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-*" | head -n1)
  if [ -z "$dir" ]; then
    if ! (cd "$src" && apt-get source -qq "$pkg" >/dev/null 2>&1); then
      # A mirror may list a security update whose files it does not carry yet: the other listed
      # versions, newest first.
      local v got=""
      for v in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -Vru); do
        (cd "$src" && apt-get source -qq "$pkg=$v" >/dev/null 2>&1) && { got=$v; break; }
      done
      [ -n "$got" ] || { echo "web: apt-get source $pkg failed" >&2; exit 1; }
      echo "web: $pkg $got (the newest version listed could not be fetched)" >&2
    fi
    dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-*" | head -n1)
  fi
  echo "$dir"
}

pc() {  # name version cflags libs
  # Relative to the file itself, so the prefix can move (a worktree's build copied elsewhere).
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=\${pcfiledir}/../..
Name: $1
Description: $1 for WebAssembly, built from Debian's source package
Version: $2
Cflags: ${3//$prefix/\$\{prefix\}}
Libs: ${4//$prefix/\$\{prefix\}}
EOF
}

cmake_lib() {  # source-dir build-name cmake-args...
  local dir=$1 name=$2
  shift 2
  emcmake cmake -S "$dir" -B "$src/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$src/build-$name.log" 2>&1 || { tail -30 "$src/build-$name.log"; exit 1; }
  cmake --build "$src/build-$name" -j"$jobs" >>"$src/build-$name.log" 2>&1 || { tail -30 "$src/build-$name.log"; exit 1; }
  cmake --install "$src/build-$name" >>"$src/build-$name.log" 2>&1
}

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

build_sdl2() {
  local d
  d=$(fetch libsdl2)
  cmake_lib "$d" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON -DSDL_THREADS=ON
  # SDL's own sdl2.pc names Emscripten's link flags; the game needs only the library and headers.
  pc sdl2 2.26.5 "-I$prefix/include/SDL2 -D_REENTRANT" "-L$prefix/lib -lSDL2"
}

build_bullet() {
  local d
  d=$(fetch bullet)
  cmake_lib "$d" bullet -DBUILD_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GLUT=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  pc bullet 3.24 "-I$prefix/include/bullet" "-L$prefix/lib -lBulletDynamics -lBulletCollision -lLinearMath"
}

build_freetype_z() {
  # With the zlib built above: FreeType's own copy of it would clash with it at the link. (The
  # name differs from the FreeType built with its own copy, so a folder that has that one builds
  # this one anew.)
  local d
  d=$(fetch freetype)
  rm -rf "$src/build-freetype"
  cmake_lib "$d" freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  pc freetype2 2.12.1 "-I$prefix/include/freetype2" "-L$prefix/lib -lfreetype -lz"
}

build_harfbuzz() {
  # HarfBuzz's single-file build: one translation unit holds the whole library.
  local d
  d=$(fetch harfbuzz)
  mkdir -p "$src/build-harfbuzz" "$prefix/include/harfbuzz"
  em++ $flags -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE -DHB_NO_MT_WARNING \
    -I"$prefix/include/freetype2" -c "$d/src/harfbuzz.cc" -o "$src/build-harfbuzz/harfbuzz.o"
  emar rcs "$prefix/lib/libharfbuzz.a" "$src/build-harfbuzz/harfbuzz.o"
  cp "$d"/src/hb.h "$d"/src/hb-*.h "$prefix/include/harfbuzz/"
  pc harfbuzz 6.0.0 "-I$prefix/include/harfbuzz" "-L$prefix/lib -lharfbuzz -lfreetype -lz"
}

build_sqlite() {
  # Debian ships SQLite's full source tree; its amalgamation (one C file) is generated natively.
  local d
  d=$(fetch sqlite3)
  mkdir -p "$src/build-sqlite"
  if [ ! -f "$src/build-sqlite/sqlite3.c" ]; then
    (cd "$src/build-sqlite" && "$d/configure" --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
  fi
  # No WAL: its index lives in shared memory that the browser's file system cannot map, and the
  # browser's storage is synced from whole files. The store's journal_mode=WAL then keeps the
  # rollback journal, which is as safe.
  emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_THREADSAFE=1 -c "$src/build-sqlite/sqlite3.c" \
    -o "$src/build-sqlite/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$src/build-sqlite/sqlite3.o"
  cp "$src/build-sqlite/sqlite3.h" "$src/build-sqlite/sqlite3ext.h" "$prefix/include/"
  pc sqlite3 3.40.1 "-I$prefix/include" "-L$prefix/lib -lsqlite3"
}

build_stb() {
  # Header-only: the few implementations the game and ImGui use are compiled here, as Debian's
  # libstb does for the native build.
  local d
  d=$(fetch libstb)
  mkdir -p "$src/build-stb" "$prefix/include/stb"
  cp "$d"/*.h "$d"/stb_vorbis.c "$prefix/include/stb/"
  cp "$d"/stb_vorbis.c "$prefix/include/stb/stb_vorbis.h"  # as Debian installs it
  cat >"$src/build-stb/stb.c" <<'EOF'
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#define STB_RECT_PACK_IMPLEMENTATION
#include "stb_rect_pack.h"
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
#include "stb_vorbis.c"
EOF
  emcc $flags -I"$prefix/include/stb" -c "$src/build-stb/stb.c" -o "$src/build-stb/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$src/build-stb/stb.o"
  pc stb 0.0 "-I$prefix/include/stb" "-L$prefix/lib -lstb"
}

build_zlib() {
  # Only the library's C files; its build would first probe the host.
  local d objs=()
  d=$(fetch zlib)
  mkdir -p "$src/build-zlib"
  for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc $flags -I"$d" -c "$d/$f.c" -o "$src/build-zlib/$f.o"
    objs+=("$src/build-zlib/$f.o")
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objs[@]}"
  cp "$d/zlib.h" "$d/zconf.h" "$prefix/include/"
  pc zlib 1.2.13 "-I$prefix/include" "-L$prefix/lib -lz"
}

build_png() {
  # libpng's sources with its prebuilt configuration (every feature the reader needs, no
  # platform-specific optimisations).
  local d out=$src/build-png objs=()
  d=$(fetch libpng1.6)
  mkdir -p "$out" "$prefix/include/libpng16"
  cp "$d/scripts/pnglibconf.h.prebuilt" "$out/pnglibconf.h"
  for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans \
    pngwio pngwrite pngwtran pngwutil; do
    emcc $flags -I"$out" -I"$d" -I"$prefix/include" -c "$d/$f.c" -o "$out/$f.o"
    objs+=("$out/$f.o")
  done
  rm -f "$prefix/lib/libpng16.a"
  emar rcs "$prefix/lib/libpng16.a" "${objs[@]}"
  cp "$d/png.h" "$d/pngconf.h" "$out/pnglibconf.h" "$prefix/include/libpng16/"
  pc libpng 1.6.39 "-I$prefix/include/libpng16" "-L$prefix/lib -lpng16 -lz"
}

build_jpeg() {
  # libjpeg-turbo's own build makes its configuration headers; only the library is built, without
  # the SIMD code (x86 and Arm assembly). CMake's type-size probe misreads wasm objects, so the
  # sizes of wasm32 are given.
  local d b=$src/build-jpeg
  d=$(fetch libjpeg-turbo)
  emcmake cmake -S "$d" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$flags" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 >"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
  cmake --build "$b" -j"$jobs" --target jpeg-static >>"$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
  cp "$b/libjpeg.a" "$prefix/lib/"
  cp "$d/jpeglib.h" "$d/jmorecfg.h" "$d/jerror.h" "$b/jconfig.h" "$prefix/include/"
  pc libjpeg 2.1.5 "-I$prefix/include" "-L$prefix/lib -ljpeg"
}

build_imgui() {
  local d
  d=$(fetch imgui)
  mkdir -p "$src/build-imgui" "$prefix/include/imgui" "$prefix/share/imgui/backends"
  cp "$d"/imgui.h "$d"/imconfig.h "$d"/imgui_internal.h "$prefix/include/imgui/"
  cp "$d"/imstb_*.h "$prefix/include/imgui/" 2>/dev/null || true
  cp "$d"/backends/imgui_impl_sdl.* "$d"/backends/imgui_impl_opengl3* "$prefix/share/imgui/backends/"
  local objs=()
  for f in imgui imgui_draw imgui_tables imgui_widgets; do
    em++ $flags -I"$d" -I"$prefix/include/stb" -c "$d/$f.cpp" -o "$src/build-imgui/$f.o"
    objs+=("$src/build-imgui/$f.o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  pc imgui 1.86 "-I$prefix/include/imgui" "-L$prefix/lib -limgui"
}

build_icu() {
  # Only ICU's common library: the text renderer uses its break iterators and bidi, nothing of
  # i18n or io. ICU's own build would first build itself natively for its data tools; Debian's
  # icu-devtools (the same version) has those tools, so its sources are compiled here directly.
  local d out=$src/build-icu
  d=$(fetch icu)
  mkdir -p "$out" "$prefix/include/unicode"
  find "$d/source/common" -maxdepth 1 -name '*.cpp' -print0 |
    xargs -0 -P"$jobs" -I{} sh -c 'em++ "$@" -c "$0" -o "'"$out"'/$(basename "$0" .cpp).o"' {} \
      $flags -std=c++17 -DU_COMMON_IMPLEMENTATION -DU_STATIC_IMPLEMENTATION -DU_ATTRIBUTE_DEPRECATED= \
      -I"$d/source/common" -w
  rm -f "$prefix/lib/libicuuc.a"
  emar rcs "$prefix/lib/libicuuc.a" "$out"/*.o
  cp "$d"/source/common/unicode/*.h "$prefix/include/unicode/"
  pc icu-uc 72.1 "-I$prefix/include" "-L$prefix/lib -licuuc -licudata"
}

build_icudata() {
  # ICU's data holds every locale's data (about 30 MB); the text renderer uses only the line and
  # character break rules and the Thai dictionary the line rules need for Thai. The data library
  # holds just those (about 170 kB). Rules that root.res names but the game never opens (word,
  # sentence, the other dictionaries) are left out on purpose.
  local d work=$src/build-icudata
  d=$(fetch icu)
  rm -rf "$work" && mkdir -p "$work/items"
  printf '%s\n' brkitr/res_index.res brkitr/root.res brkitr/char.brk brkitr/line.brk brkitr/thaidict.dict \
    >"$work/items.txt"
  # icupkg takes a list only from a file ending in .txt; gencmn packs without icupkg's check that
  # everything root.res names is present. Debian installs these tools in /usr/sbin.
  /usr/sbin/icupkg -d "$work/items" -x "$work/items.txt" "$d/source/data/in/icudt72l.dat"
  (cd "$work/items" && /usr/sbin/gencmn -n icudt72l -d "$work" 0 "$work/items.txt" >/dev/null 2>&1)
  (cd "$work" && /usr/sbin/genccode -q icudt72l.dat)
  # The library looks the data up by its versioned entry point, without the endianness letter.
  sed -i 's/} icudt72l_dat=/} icudt72_dat=/' "$work/icudt72l_dat.c"
  emcc $flags -I"$prefix/include" -c "$work/icudt72l_dat.c" -o "$work/icudt72l_dat.o"
  rm -f "$prefix/lib/libicudata.a"
  emar rcs "$prefix/lib/libicudata.a" "$work/icudt72l_dat.o"
  # The libraries as the game links them, run under Node: Thai, Latin and grapheme breaks.
  emcc $flags -I"$prefix/include" -c "$(dirname "$0")/icu_data_check.c" -o "$work/icu_data_check.o"
  # (Compiled at once: this emscripten would fetch the wasm file in Node by a URL it cannot parse.)
  em++ $flags "$work/icu_data_check.o" -L"$prefix/lib" -licuuc -licudata -sWASM_ASYNC_COMPILATION=0 \
    -o "$work/icu_data_check.js"
  node "$work/icu_data_check.js" || { rm -f "$prefix/lib/libicudata.a"; exit 1; }
}

build_json() {
  # Header-only and the same on every target: Debian's installed headers and CMake package.
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

ensure_deb_src
for lib in sdl2 zlib freetype_z harfbuzz bullet sqlite stb png jpeg imgui icu icudata json; do
  if [ -f "$prefix/.done-$lib" ]; then continue; fi
  echo "web: building $lib"
  start=$(date +%s)
  "build_$lib"
  touch "$prefix/.done-$lib"
  echo "web: $lib done in $(($(date +%s) - start)) s"
done
