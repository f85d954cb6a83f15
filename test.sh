#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build with warnings as errors; a performance
# stage that compares costs as ratios inside one run (never absolute times); the windowless
# build, whose programs must link neither SDL nor OpenGL; the game installed into a scratch
# prefix and played from there; the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer; the threaded services under ThreadSanitizer; a short fuzzing run of
# every input reader; the Debian package, checked by lintian (VT_DEB=0 leaves it out); the
# browser build played in headless Chromium (VT_WEB=0 leaves it out). Exits non-zero on the first
# failure.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-debian.sh
jobs=$(nproc)

stage() { echo; echo "=== $*"; }

# Every build below but the windowless one compiles its sources in batches (CMAKE_UNITY_BUILD):
# the same headers are parsed once per batch instead of once per source, which halves the build.
# The windowless build compiles each source of the game on its own, so a source that leans on an
# include of its batch neighbour still fails here.
unity=-DCMAKE_UNITY_BUILD=ON

stage "build (warnings are errors)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DVT_WERROR=ON $unity >/dev/null
cmake --build build-test -j"$jobs"

# Windowed tests need a display: a private virtual one when none is given.
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
      xvfb_pid=$!
      export DISPLAY=":$n"
      sleep 1
      break
    fi
  done
fi
export LIBGL_ALWAYS_SOFTWARE=1
# With a display in place, a windowed test that finds none fails instead of skipping quietly.
[ -n "${DISPLAY:-}" ] && export VT_REQUIRE_DISPLAY=1

stage "tests"
ctest --test-dir build-test -j"$jobs" --output-on-failure --timeout 300

# Ratios measured inside one process, never absolute times, so a slow or loaded machine passes
# what a fast one passes: the frame against the physics floor, a long level against a short one,
# the level's load against a JSON parse of its files (docs/frame-order.md). About a second.
stage "performance: the frame and the load as ratios inside one run (bench/bench_ratios.cpp)"
build-test/bench/bench_ratios --check

# Headless programs must not load the window's libraries: names in ldd's list of what one loads.
window_libs='libSDL2|libGL\.|libGLX|libOpenGL|libEGL'
links_no_window() {
  for program in "$@"; do
    if ldd "$program" | grep -E "$window_libs"; then
      echo "$program links the window's libraries" >&2
      return 1
    fi
  done
}

# Those that draw link it: the windowed tests, the window benchmarks and the car gallery. The
# game itself loads its window as a module, only when a window opens.
stage "headless programs of the normal build link no window"
links_no_window build-test/app/vantrova $(find build-test/tests build-test/tools build-test/bench -maxdepth 1 -type f \
  -executable ! -name test_render ! -name 'window_*' ! -name car_gallery)

stage "windowless build (-DVT_WINDOW=OFF)"
# Only the game itself: the tests and tools ran in the normal build, and compiling them again
# here doubled this stage (about four minutes more on two cores). One source at a time (no
# $unity), so every source of the game is shown to compile on its own.
cmake -S . -B build-nowindow -G Ninja -DCMAKE_BUILD_TYPE=Release -DVT_WERROR=ON -DVT_WINDOW=OFF \
  -DVT_TESTS=OFF -DVT_BENCH=OFF >/dev/null
cmake --build build-nowindow -j"$jobs" --target vantrova
links_no_window build-nowindow/app/vantrova
build-nowindow/app/vantrova --headless --level 2 --autoplay

stage "installed game, played from elsewhere"
tools/check-install.sh build-test

stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# -O1 -g1 keeps the sanitized build quick to compile, the physics tests quick to run and
# sanitizer reports readable (line tables only).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DVT_WERROR=ON -DVT_BENCH=OFF -DVT_SANITIZE="address;undefined" $unity >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan -j"$jobs" --output-on-failure --timeout 600

if [ -d tests/services ]; then
  stage "threaded services under ThreadSanitizer"
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DVT_WINDOW=OFF -DVT_BENCH=OFF -DVT_SANITIZE=thread $unity >/dev/null
  cmake --build build-tsan -j"$jobs" --target test_services
  TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/test_services --gtest_brief=1
fi

stage "fuzzing: a short run of every target (fuzz/run.sh, docs/fuzzing.md)"
fuzz/run.sh 8

# The tests and the validators ran above, so the package is built without running them again.
if [ "${VT_DEB:-1}" = 1 ]; then
  stage "Debian package, checked by lintian"
  DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck tools/build-deb.sh
fi

# The browser build and the game played in headless Chromium (docs/web.md): about 8 minutes on
# two cores the first time (the libraries from Debian's source packages), 3.5 once they are built.
if [ "${VT_WEB:-1}" = 1 ]; then
  stage "browser build, played in headless Chromium (./web.sh test, docs/web.md)"
  VT_WEB_JOBS=$jobs ./web.sh test
fi

stage "all stages passed"
