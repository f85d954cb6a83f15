#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build with warnings as errors, then the same
# tests built with AddressSanitizer and UndefinedBehaviorSanitizer, then the threaded services
# under ThreadSanitizer, then a short fuzzing run of every input reader. Exits non-zero on the
# first failure.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup-debian.sh
jobs=$(nproc)

stage() { echo; echo "=== $*"; }

stage "build (warnings are errors)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DVT_WERROR=ON >/dev/null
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

stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# -O1 -g1 keeps the sanitized build quick to compile, the physics tests quick to run and
# sanitizer reports readable (line tables only).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DVT_WERROR=ON -DVT_BENCH=OFF -DVT_SANITIZE="address;undefined" >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan -j"$jobs" --output-on-failure --timeout 600

if [ -d tests/services ]; then
  stage "threaded services under ThreadSanitizer"
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DVT_WINDOW=OFF -DVT_BENCH=OFF -DVT_SANITIZE=thread >/dev/null
  cmake --build build-tsan -j"$jobs" --target test_services
  TSAN_OPTIONS="halt_on_error=1" build-tsan/tests/test_services --gtest_brief=1
fi

stage "fuzzing: a short run of every target (fuzz/run.sh, docs/fuzzing.md)"
fuzz/run.sh 8

stage "all stages passed"
