#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# each for SECONDS (default 8) on its seeds: the shipped content and fuzz/corpus/. Exits non-zero
# on the first finding, leaving the crashing input in build-fuzz/findings/.
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-8}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_track fuzz_ghost fuzz_cars fuzz_remote_answer fuzz_remote_state fuzz_settings fuzz_script fuzz_picture fuzz_scene fuzz_po fuzz_json)
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DVT_FUZZ=ON -DVT_WINDOW=OFF \
  -DVT_TESTS=OFF -DVT_BENCH=OFF -DVT_SANITIZE="address;undefined" -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"

seeds() {
  case "$1" in
    fuzz_track) echo content/levels ;;
    fuzz_ghost) echo fuzz/corpus/ghost ;;
    fuzz_cars) echo content/cars ;;
    fuzz_settings) echo content/settings ;;
    fuzz_remote_answer) echo fuzz/corpus/remote_answer ;;
    fuzz_remote_state) echo fuzz/corpus/remote_state ;;
    fuzz_script) echo fuzz/corpus/script ;;
    fuzz_picture) echo fuzz/corpus/picture ;;
    fuzz_scene) echo content/scenes/ui content/scenes/pages/parts fuzz/corpus/scene ;;
    fuzz_po) echo content/lang/de content/lang/ru content/lang/ar fuzz/corpus/po ;;
    fuzz_json) echo content/levels content/cars content/scenes/pages fuzz/corpus/remote_answer ;;
  esac
}

mkdir -p build-fuzz/findings
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t"
  mkdir -p "$work"
  dict=()
  case $t in
    fuzz_script | fuzz_ghost | fuzz_picture) ;;
    fuzz_scene) dict=(-dict=fuzz/scene.dict) ;;
    fuzz_po) dict=(-dict=fuzz/po.dict) ;;
    *) dict=(-dict=fuzz/json.dict) ;;
  esac
  # -rss_limit_mb: a target that asks for unbounded memory is a finding too.
  read -ra seed_dirs <<<"$(seeds "$t")"
  out=$(build-fuzz/fuzz/"$t" "$work" "${seed_dirs[@]}" "${dict[@]}" -max_total_time="$seconds" \
          -max_len=200000 -rss_limit_mb=1024 -timeout=10 -print_final_stats=1 \
          -artifact_prefix=build-fuzz/findings/"$t"- 2>&1) || { echo "$out" | tail -40; echo "$t: FINDING"; exit 1; }
  runs=$(echo "$out" | sed -n 's/^stat::number_of_executed_units: *//p')
  echo "$t: $runs inputs in ${seconds} s, no finding"
done
