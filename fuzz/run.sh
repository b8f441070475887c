#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ with clang and runs each one
# for SECONDS (default 60), one after the other, from the seed corpus in
# fuzz/corpus/<target>. The growing corpus lives in build-fuzz/corpus-work
# so the repository keeps only the small seeds; crash inputs land in
# build-fuzz/artifacts. Exits non-zero when a target finds a fault.
#   fuzz/run.sh [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_reading_rules fuzz_settings_file fuzz_generation fuzz_slicer_macro fuzz_handback fuzz_slicer_import)
build=$root/build-fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELVOTH_FUZZ=ON -DZELVOTH_SANITIZE=ON -DZELVOTH_BENCH=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}"

# The settings file is small; 64 KiB leaves room for long lines and values.
declare -A max_len=([fuzz_reading_rules]=4096 [fuzz_settings_file]=65536 [fuzz_generation]=65536 [fuzz_slicer_macro]=4096 [fuzz_handback]=8192 [fuzz_slicer_import]=8192)
declare -A dict=([fuzz_settings_file]=$root/fuzz/settings.dict [fuzz_generation]=$root/fuzz/settings.dict)

mkdir -p "$build/artifacts"
status=0
for target in "${targets[@]}"; do
  work=$build/corpus-work/$target
  mkdir -p "$work"
  cp -n "$root/fuzz/corpus/$target"/* "$work/"
  args=(-max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=20
        -rss_limit_mb=512 -malloc_limit_mb=256 -print_final_stats=1
        -artifact_prefix="$build/artifacts/$target-")
  [ -n "${dict[$target]:-}" ] && args+=(-dict="${dict[$target]}")
  log=$build/$target.log
  echo "== $target: $seconds s"
  if "$build/fuzz/$target" "${args[@]}" "$work" >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
    tail -n 60 "$log"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  echo "$target: $result, ${runs:-?} executions, corpus $(find "$work" -type f | wc -l) files (log: $log)"
done
exit $status
