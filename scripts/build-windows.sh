#!/usr/bin/env bash
# Cross-builds the Windows programs into build-win64/ with MinGW-w64:
# zelvoth.exe, zelvoth-form.exe and zelvoth-gcode.exe (and the tests when
# GoogleTest is in the prefix). The C++ runtime is linked in, so only
# tcl86.dll, tk86.dll, zlib1.dll and libhpdf.dll ship beside them. Their icon is drawn
# from packaging/zelvoth.svg with rsvg-convert and icotool (icoutils).
# Compiler warnings are errors.
#
# Tcl/Tk 8.6 for Windows, zlib1.dll, GoogleTest and libharu (libhpdf.dll,
# for the PDF preview) are built once from Debian's source packages into a
# prefix outside the source tree,
# ${ZELVOTH_WIN_DEPS:-$HOME/.cache/zelvoth/win64-tcltk}, and reused after.
# Usage: scripts/build-windows.sh [extra cmake arguments]
# The last line printed is the prefix (bin/ has the DLLs, lib/ tcl8.6, tk8.6).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=${ZELVOTH_WIN_DEPS:-$HOME/.cache/zelvoth/win64-tcltk}
build=$root/build-win64
host=x86_64-w64-mingw32
jobs=2
# Bumped when the recipe below changes, so an older prefix is rebuilt.
recipe=1

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# apt-get source needs a deb-src line for the archive the machine already
# uses; add one beside each deb entry when there is none.
ensure_deb_src() {
  local lists=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  if grep -qsE '^(deb-src |Types:.*deb-src)' "${lists[@]}"; then
    return
  fi
  local added=/etc/apt/sources.list.d/zelvoth-deb-src
  if compgen -G '/etc/apt/sources.list.d/*.sources' >/dev/null &&
    grep -qs '^Types:.*deb' /etc/apt/sources.list.d/debian.sources; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$added.sources" >/dev/null
  else
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' | as_root tee "$added.list" >/dev/null
  fi
  as_root apt-get update
}

write_pc() { # NAME VERSION LIBS [REQUIRES]
  mkdir -p "$deps/lib/pkgconfig"
  {
    echo "prefix=$deps"
    echo 'libdir=${prefix}/lib'
    echo 'includedir=${prefix}/include'
    echo
    echo "Name: $1"
    echo "Description: $1 for 64-bit Windows (MinGW-w64)"
    echo "Version: $2"
    [ -z "${4:-}" ] || echo "Requires: $4"
    echo "Libs: -L\${libdir} $3"
    echo 'Cflags: -I${includedir}'
  } >"$deps/lib/pkgconfig/$1.pc"
}

build_deps() {
  ensure_deb_src
  local src
  src=$(mktemp -d "${TMPDIR:-/tmp}/zelvoth-win-src.XXXXXX")
  trap 'rm -rf "$src"' EXIT
  rm -rf "$deps"
  mkdir -p "$deps"
  (cd "$src" && apt-get source -qq tcl8.6 tk8.6 >/dev/null)
  local tcl tk
  tcl=$(echo "$src"/tcl8.6-*/)
  tk=$(echo "$src"/tk8.6-*/)

  # zlib1.dll from the zlib sources inside Tcl, in place of the prebuilt
  # DLL that Tcl's Windows makefile would copy.
  make -C "$tcl/compat/zlib" -f win32/Makefile.gcc -j$jobs PREFIX=$host- zlib1.dll libz.dll.a >/dev/null
  cp "$tcl/compat/zlib/zlib1.dll" "$tcl/compat/zlib/libz.dll.a" "$tcl/compat/zlib/win64/"

  (cd "$tcl/win" && ./configure -q --host=$host --enable-64bit --prefix="$deps" >/dev/null &&
    make -s -j$jobs >/dev/null && make -s install >/dev/null)
  (cd "$tk/win" && ./configure -q --host=$host --enable-64bit --prefix="$deps" --with-tcl="$tcl/win" >/dev/null &&
    make -s -j$jobs >/dev/null && make -s install >/dev/null)

  # Tcl's Windows makefiles install no pkg-config files; write them from
  # the installed tclConfig.sh and tkConfig.sh.
  local tcl_version tcl_lib tk_lib
  tcl_version=$(. "$deps/lib/tclConfig.sh" && echo "$TCL_VERSION$TCL_PATCH_LEVEL")
  tcl_lib=$(. "$deps/lib/tclConfig.sh" && echo "${TCL_LIB_SPEC##* }")
  tk_lib=$(. "$deps/lib/tkConfig.sh" && echo "${TK_LIB_SPEC##* }")
  write_pc tcl8.6 "$tcl_version" "$tcl_lib"
  write_pc tk8.6 "$tcl_version" "$tk_lib" tcl8.6

  # GoogleTest for the Windows test programs, from Debian's googletest.
  cmake -S /usr/src/googletest -B "$src/gtest" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DZELVOTH_WIN_DEPS="$deps" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" >/dev/null
  cmake --build "$src/gtest" -j$jobs >/dev/null
  cmake --install "$src/gtest" >/dev/null

  echo "$recipe" >"$deps/.zelvoth-recipe"
  rm -rf "$src"
  trap - EXIT
}

# libharu for the PDF preview: libhpdf.dll with zlib linked in (from the
# zlib sources inside Tcl) and without PNG, which the preview does not use.
# A step of its own, run when the prefix lacks it, so that a prefix built
# before it is completed rather than rebuilt.
build_libharu() {
  ensure_deb_src
  local src
  src=$(mktemp -d "${TMPDIR:-/tmp}/zelvoth-win-haru.XXXXXX")
  trap 'rm -rf "$src"' EXIT
  # Debian's patches to libharu only concern its own packaging, so the
  # upstream tarball of the source package is all the build takes.
  (cd "$src" && { apt-get source -qq --download-only libharu >/dev/null 2>&1 || true; } &&
    tar -xf libharu_*.orig.tar.* && apt-get source -qq tcl8.6 >/dev/null)
  local haru tcl
  haru=$(echo "$src"/libharu-*/)
  tcl=$(echo "$src"/tcl8.6-*/)
  make -C "$tcl/compat/zlib" -f win32/Makefile.gcc -j$jobs PREFIX=$host- libz.a >/dev/null
  cmake -S "$haru" -B "$src/haru-build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DZELVOTH_WIN_DEPS="$deps" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" \
    -DLIBHPDF_STATIC=NO -DLIBHPDF_SHARED=YES -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON \
    -DZLIB_INCLUDE_DIR="$tcl/compat/zlib" -DZLIB_LIBRARY="$tcl/compat/zlib/libz.a" \
    -DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc -Wno-dev >/dev/null
  cmake --build "$src/haru-build" -j$jobs >/dev/null
  mkdir -p "$deps/include" "$deps/lib" "$deps/bin"
  cp "$haru"/include/*.h "$src/haru-build/include/hpdf_config.h" "$deps/include/"
  cp "$src/haru-build/src/libhpdf.dll.a" "$deps/lib/"
  cp "$src/haru-build/src/libhpdf.dll" "$deps/bin/"
  rm -rf "$src"
  trap - EXIT
}

install_missing g++-mingw-w64-x86-64-posix cmake make pkg-config dpkg-dev googletest librsvg2-bin icoutils
if [ "$(cat "$deps/.zelvoth-recipe" 2>/dev/null)" != "$recipe" ]; then
  echo "Building Tcl/Tk, zlib and GoogleTest for Windows into $deps" >&2
  build_deps
fi
if [ ! -f "$deps/bin/libhpdf.dll" ]; then
  echo "Building libharu for Windows into $deps" >&2
  build_libharu
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DZELVOTH_WIN_DEPS="$deps" -DCMAKE_BUILD_TYPE=Release -DZELVOTH_BENCH=OFF -DZELVOTH_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j$jobs
echo "$deps"
