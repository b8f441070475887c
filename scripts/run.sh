#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zelvoth in the current
# working directory (where it keeps Zelvoth.cfg).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" >&2
exec "$root/build/src/app/zelvoth" "$@"
