# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads
# variant, which std::thread and std::mutex need).
#
# The Windows Tcl/Tk (and GoogleTest, for the tests) come from the prefix
# named by ZELVOTH_WIN_DEPS (cache variable or environment), as
# scripts/build-windows.sh builds it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELVOTH_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELVOTH_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELVOTH_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELVOTH_MINGW}-windres)

if(NOT ZELVOTH_WIN_DEPS AND DEFINED ENV{ZELVOTH_WIN_DEPS})
  set(ZELVOTH_WIN_DEPS "$ENV{ZELVOTH_WIN_DEPS}")
endif()
if(NOT ZELVOTH_WIN_DEPS)
  set(ZELVOTH_WIN_DEPS "$ENV{HOME}/.cache/zelvoth/win64-tcltk")
endif()
set(ZELVOTH_WIN_DEPS "${ZELVOTH_WIN_DEPS}" CACHE PATH "Prefix holding the Windows Tcl/Tk and GoogleTest")
# try_compile projects read the toolchain file again; hand the prefix on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELVOTH_WIN_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELVOTH_MINGW} ${ZELVOTH_WIN_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the prefix's .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${ZELVOTH_WIN_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The C++, GCC and thread runtimes go into each program, so only the Tcl/Tk
# DLLs ship beside it. -static links every library from its archive (Tcl's
# and Windows' import libraries are archives too) and takes from each only
# the objects the program uses: winpthread's version resource, which would
# stand beside the program's own, stays out.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the test programs under wine (scripts/test-windows.sh sets up
# its prefix and display).
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
