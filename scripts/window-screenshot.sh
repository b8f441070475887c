#!/usr/bin/env bash
# Shows the main window filled with the factory settings on a virtual X
# display (96 dpi, like a usual desktop, unless DPI is given) and saves a
# PNG of it.
# Usage: scripts/window-screenshot.sh [OUTPUT.png] [BUILD_DIR] [DPI]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/window.png}")
build=${2:-$root/build}
dpi=${3:-96}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j2 --target zelvoth-form-preview >/dev/null
preview="$build/tests/gui/zelvoth-form-preview"

xvfb-run -a -s "-screen 0 2600x1800x24 -dpi $dpi" bash -c '
  set -euo pipefail
  "$1" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^Zelvoth\$" 2>/dev/null | head -n1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "${id:-}" ] || { echo "the window did not appear" >&2; exit 1; }
  sleep 0.5
  import -window "$id" "$2"
' _ "$preview" "$out"
echo "$out"
