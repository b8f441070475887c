#!/usr/bin/env bash
# Tests the packages in dist/ as a user gets them (see
# tests/packaging/test_packages.py): installs the Debian package with
# apt-get, runs both programs from /usr/bin and removes it again; unpacks
# the Windows ZIP into an empty folder and runs it under wine with a clean
# environment, the wine prefix in build-win64/package-test/; installs,
# starts and uninstalls the Windows installer silently in that prefix
# (setup includes the ZIP's tests, whose files it must install). Needs root
# (or sudo) for apt-get; run scripts/package.sh first.
# Usage: scripts/test-packages.sh [deb] [zip] [setup]   (all when none is named)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kinds=("$@")
((${#kinds[@]})) || kinds=(deb zip setup)

"$root/scripts/install-deps.sh" desktop-file-utils lintian groff-base man-db wine wine64 \
  binutils-mingw-w64-x86-64 unzip icoutils
# The reference generator that the packaged ones must agree with: the
# tests' Release build in build/.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target zelvoth-gcode >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build/CMakeCache.txt")
args=(--gcode "$root/build/src/app/zelvoth-gcode" --version "$version")

# The one package of a kind in dist/.
package() {
  local found=("$root"/dist/$1)
  if [ ! -f "${found[0]}" ] || ((${#found[@]} != 1)); then
    echo "expected one $1 in dist/: run scripts/package.sh" >&2
    exit 1
  fi
  echo "${found[0]}"
}

for kind in "${kinds[@]}"; do
  case $kind in
    deb) args+=(--deb "$(package 'zelvoth_*.deb')") ;;
    zip | setup)
      if [ "$kind" = setup ]; then
        args+=(--setup "$(package 'zelvoth-*-setup.exe')")
      fi
      if [[ " ${args[*]} " != *" --zip "* ]]; then
        args+=(--zip "$(package 'zelvoth-*-win64.zip')" --work "$root/build-win64/package-test")
      fi
      ;;
    *)
      echo "usage: scripts/test-packages.sh [deb] [zip] [setup]" >&2
      exit 2
      ;;
  esac
done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
exec "${sudo[@]}" python3 "$root/tests/packaging/test_packages.py" "${args[@]}"
