#!/usr/bin/env bash
# Extra CI stage: builds the whole project with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (warnings as errors), runs every test there (on a
# virtual X display when none is set), then fuzzes each libFuzzer target
# for 30 seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-asan

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVOTH_SANITIZE=ON -DZELVOTH_BENCH=OFF \
  -DZELVOTH_WERROR=ON >/dev/null
cmake --build "$build" -j2

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0
cd "$build"
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" ctest --output-on-failure -j2
else
  ctest --output-on-failure -j2
fi

"$root/fuzz/run.sh" 30
