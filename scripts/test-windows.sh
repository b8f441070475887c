#!/usr/bin/env bash
# Builds the Windows programs and tests (scripts/build-windows.sh) and runs
# them under wine on a virtual X display: the GoogleTest suite through
# ctest, then the end-to-end tests, which compare the Windows programs with
# the Linux build's zelvoth-gcode. The wine prefix and its HOME lie in
# build-win64/wine; nothing is written to the user's home.
# Usage: scripts/test-windows.sh [ctest arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-win64
deps=${ZELVOTH_WIN_DEPS:-$HOME/.cache/zelvoth/win64-tcltk}
export ZELVOTH_WIN_DEPS=$deps

"$root/scripts/install-deps.sh" wine wine64 xvfb xdotool xclip imagemagick

bash "$root/scripts/build-windows.sh" >/dev/null
# The Linux zelvoth-gcode, whose output the Windows one must match.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j2 --target zelvoth-gcode >/dev/null

source "$root/scripts/wine-session.sh"
wine_session_start "$build" "$deps"
cd "$build"
status=0
# A test program that wine fails to start (rare, on a busy machine) runs
# again; a real failure fails all three runs.
ctest --output-on-failure -j2 --repeat until-pass:3 "$@" || status=1
python3 "$root/tests/app/e2e/test_zelvoth_windows.py" --zelvoth "$build/src/app/zelvoth.exe" \
  --gcode "$build/src/app/zelvoth-gcode.exe" --linux-gcode "$root/build/src/app/zelvoth-gcode" ||
  status=1
# The window on a small screen at 144 dpi: a session on a screen of that size.
wine_session_stop
unset DISPLAY
wine_session_start "$build" "$deps" 1366x768x24
python3 "$root/tests/app/e2e/test_zelvoth_windows.py" --zelvoth "$build/src/app/zelvoth.exe" \
  --gcode "$build/src/app/zelvoth-gcode.exe" --linux-gcode "$root/build/src/app/zelvoth-gcode" \
  SmallHighResolutionScreen || status=1
exit $status
