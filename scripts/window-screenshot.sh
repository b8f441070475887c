#!/usr/bin/env bash
# Starts the window program in an empty folder, so that it shows the factory
# settings below its menu bar, on a virtual X display (96 dpi, like a usual
# desktop, unless DPI is given) and saves a PNG of the window.
# Usage: scripts/window-screenshot.sh [OUTPUT.png] [BUILD_DIR] [DPI]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/window.png}")
build=$(realpath -m "${2:-$root/build}")
dpi=${3:-96}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j2 --target zelvoth >/dev/null
program="$build/src/app/zelvoth"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

xvfb-run -a -s "-screen 0 2600x1800x24 -dpi $dpi" bash -c '
  set -euo pipefail
  cd "$3"
  "$1" >/dev/null & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^Zelvoth\$" 2>/dev/null | head -n1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "${id:-}" ] || { echo "the window did not appear" >&2; exit 1; }
  sleep 0.5
  import -window "$id" "$2"
' _ "$program" "$out" "$folder"
echo "$out"
