#!/usr/bin/env bash
# Configures and builds Zelvoth into build/ (or the directory given as $1),
# with compiler warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZELVOTH_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
