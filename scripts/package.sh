#!/usr/bin/env bash
# Makes the packages under dist/, installing what is missing:
#   zelvoth_<version>-<revision>_amd64.deb
#                                 from a Linux Release build in build-deb/
#                                 with Debian's hardening flags
#   zelvoth-<version>-win64.zip   from the Windows cross-build in build-win64/
#   zelvoth-<version>-setup.exe   the Windows installer, made with NSIS from
#                                 the same files as the ZIP
# The version is the project's VERSION in CMakeLists.txt; the Debian
# revision comes from packaging/changelog.Debian.
# Usage: scripts/package.sh [deb] [zip] [setup]   (all when none is named)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$root/dist
kinds=("$@")
# The time that stripping writes into each Windows program: one for the
# ZIP's copy and the installer's, which then hold the same bytes.
: "${SOURCE_DATE_EPOCH:=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)}"
export SOURCE_DATE_EPOCH
((${#kinds[@]})) || kinds=(deb zip setup)

# Runs CPack for GENERATOR in BUILD and moves the package matching PATTERN
# into dist/, in place of any older one.
pack() {
  local build=$1 generator=$2 pattern=$3
  rm -rf "$build/packages"
  (cd "$build" && cpack -G "$generator" -B "$build/packages" >/dev/null)
  mkdir -p "$dist"
  rm -f "$dist"/$pattern
  mv "$build"/packages/$pattern "$dist/"
}

# The ZIP and the installer come from one Windows build.
windows_built=
build_windows_once() {
  if [ -z "$windows_built" ]; then
    bash "$root/scripts/build-windows.sh" >&2
    windows_built=1
  fi
}

for kind in "${kinds[@]}"; do
  case $kind in
    deb)
      # dpkg-shlibdeps and file: CPack reads the programs' shared libraries
      # into the package's dependencies with them.
      "$root/scripts/install-deps.sh" dpkg-dev file
      # The compiler and linker flags Debian builds its packages with:
      # fortified functions, stack protector, read-only relocations bound
      # at start. A build folder of its own, since build/ is the tests'.
      flags() { (cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
      "$root/scripts/build.sh" "$root/build-deb" -DZELVOTH_TESTS=OFF -DZELVOTH_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)"
      pack "$root/build-deb" DEB 'zelvoth_*.deb'
      ;;
    zip)
      build_windows_once
      pack "$root/build-win64" ZIP 'zelvoth-*-win64.zip'
      ;;
    setup)
      "$root/scripts/install-deps.sh" nsis
      build_windows_once
      build=$root/build-win64
      version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
      # The files of the ZIP, installed as they will lie in the program's folder.
      rm -rf "$build/setup-files"
      cmake --install "$build" --prefix "$build/setup-files" --strip >/dev/null
      mkdir -p "$dist"
      rm -f "$dist"/zelvoth-*-setup.exe
      makensis -V2 -DSTAGE="$build/setup-files" -DOUTFILE="$dist/zelvoth-$version-setup.exe" \
        "$build/packaging/zelvoth.nsi"
      ;;
    *)
      echo "usage: scripts/package.sh [deb] [zip] [setup]" >&2
      exit 2
      ;;
  esac
done
ls -l "$dist"
