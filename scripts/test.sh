#!/usr/bin/env bash
# Installs what is missing, builds (warnings as errors), and runs every
# test (GUI tests on a virtual X display when none is set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
cd "$root/build"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" ctest --output-on-failure -j2 "$@"
fi
exec ctest --output-on-failure -j2 "$@"
