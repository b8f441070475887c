#!/usr/bin/env bash
# Installs what is missing, builds the zelvoth program, and starts it in the
# current working directory (where it keeps Zelvoth.cfg).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target zelvoth >&2
exec "$build/src/app/zelvoth" "$@"
