# The Windows programs' resources and the Windows packages.
#
# Each program carries the application icon, made here from zelvoth.svg, an
# application manifest and a version resource (windows/program.*.in).
#
# The ZIP unpacks into one folder, Zelvoth-<version>: bin/ with the programs
# and the DLLs they load, lib/ with the Tcl and Tk script libraries, and the
# README, the licence and the third-party notices. Tcl looks for its library
# in lib/tcl8.6 beside the bin folder that holds tcl86.dll, Tk for its own
# beside Tcl's, so the folder runs from wherever it lies, without
# environment variables. scripts/package.sh installs the same files into a
# staging folder and builds the installer (windows/zelvoth.nsi) from them.
if(NOT EXISTS "${ZELVOTH_WIN_DEPS}/lib/tcl8.6/init.tcl")
  message(FATAL_ERROR "No Windows Tcl/Tk in ZELVOTH_WIN_DEPS=\"${ZELVOTH_WIN_DEPS}\": "
                      "scripts/build-windows.sh builds it")
endif()

set(ZELVOTH_VENDOR "${CPACK_PACKAGE_VENDOR}")
# The copyright line of the licence, for the version resources.
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" ZELVOTH_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
# Windows versions have four numbers.
set(ZELVOTH_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
string(REPLACE "." "," ZELVOTH_FILE_VERSION_COMMAS "${ZELVOTH_FILE_VERSION}")

# The icon: the SVG drawn at each size Windows picks from; the largest is
# kept as PNG, as Windows expects for 256 pixels.
find_program(ZELVOTH_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ZELVOTH_ICOTOOL icotool REQUIRED)
set(ZELVOTH_ICON "${CMAKE_CURRENT_BINARY_DIR}/zelvoth.ico")
set(icon_svg "${CMAKE_CURRENT_SOURCE_DIR}/zelvoth.svg")
set(icon_dir "${CMAKE_CURRENT_BINARY_DIR}/icon")
set(icon_commands COMMAND ${CMAKE_COMMAND} -E make_directory "${icon_dir}")
set(icon_pngs)
foreach(size 16 24 32 48 64 256)
  set(png "${icon_dir}/zelvoth-${size}.png")
  list(APPEND icon_commands COMMAND "${ZELVOTH_RSVG_CONVERT}" -w ${size} -h ${size} -o "${png}" "${icon_svg}")
  if(size EQUAL 256)
    list(APPEND icon_pngs "--raw=${png}")
  else()
    list(APPEND icon_pngs "${png}")
  endif()
endforeach()
add_custom_command(
  OUTPUT "${ZELVOTH_ICON}"
  ${icon_commands}
  COMMAND "${ZELVOTH_ICOTOOL}" --create -o "${ZELVOTH_ICON}" ${icon_pngs}
  DEPENDS "${icon_svg}"
  COMMENT "Making the application icon"
  VERBATIM)
add_custom_target(zelvoth-icon DEPENDS "${ZELVOTH_ICON}")

# Gives PROGRAM (a target) the icon, its manifest and its version resource.
function(zelvoth_windows_resources program description)
  set(ZELVOTH_PROGRAM ${program})
  set(ZELVOTH_DESCRIPTION "${description}")
  set(ZELVOTH_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${program}.manifest")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${program}.rc")
  configure_file(windows/program.manifest.in "${ZELVOTH_MANIFEST}" @ONLY)
  configure_file(windows/program.rc.in "${rc}" @ONLY)
  target_sources(${program} PRIVATE "${rc}")
  set_source_files_properties("${rc}" TARGET_DIRECTORY ${program}
                              PROPERTIES OBJECT_DEPENDS "${ZELVOTH_ICON};${ZELVOTH_MANIFEST}")
  add_dependencies(${program} zelvoth-icon)
endfunction()

zelvoth_windows_resources(zelvoth "Zelvoth pressure-advance calibration")
zelvoth_windows_resources(zelvoth-gcode "Zelvoth pressure-advance calibration G-code generator")
zelvoth_windows_resources(zelvoth-form "Zelvoth window preview")

# zelvoth-form.exe, the window alone, is for developers and ships in no
# package.
install(TARGETS zelvoth zelvoth-gcode RUNTIME DESTINATION bin)

# Tcl, Tk and zlib, stripped of their debugging sections on the way.
file(GLOB dlls "${ZELVOTH_WIN_DEPS}/bin/*.dll")
set(ZELVOTH_DLL_NAMES)
foreach(dll IN LISTS dlls)
  get_filename_component(name "${dll}" NAME)
  list(APPEND ZELVOTH_DLL_NAMES "${name}")
  set(stripped "${CMAKE_CURRENT_BINARY_DIR}/dll/${name}")
  add_custom_command(
    OUTPUT "${stripped}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/dll"
    COMMAND ${CMAKE_STRIP} --strip-unneeded -o "${stripped}" "${dll}"
    DEPENDS "${dll}"
    COMMENT "Stripping ${name}"
    VERBATIM)
  list(APPEND stripped_dlls "${stripped}")
endforeach()
add_custom_target(zelvoth-windows-dlls ALL DEPENDS ${stripped_dlls})
install(PROGRAMS ${stripped_dlls} DESTINATION bin)

install(DIRECTORY "${ZELVOTH_WIN_DEPS}/lib/tcl8.6" "${ZELVOTH_WIN_DEPS}/lib/tk8.6" DESTINATION lib
        PATTERN demos EXCLUDE PATTERN *.c EXCLUDE)
# Tk loads its translated dialog texts through msgcat, a Tcl module that
# lives outside lib/tcl8.6.
file(GLOB msgcat RELATIVE "${ZELVOTH_WIN_DEPS}/lib" "${ZELVOTH_WIN_DEPS}/lib/tcl8/8.5/msgcat-*.tm")
install(FILES "${ZELVOTH_WIN_DEPS}/lib/${msgcat}" DESTINATION lib/tcl8/8.5)

# The texts, with Windows line endings and the extension Notepad opens.
configure_file(README-windows.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file("${PROJECT_SOURCE_DIR}/LICENSE" LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(windows/third-party-notices.txt THIRD-PARTY-NOTICES.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/README.txt" "${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt"
              "${CMAKE_CURRENT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt" DESTINATION .)

# The installer's script, for scripts/package.sh; the uninstaller removes
# exactly the program files named here.
set(ZELVOTH_SETUP_DELETE_BIN_FILES)
foreach(name zelvoth.exe zelvoth-gcode.exe ${ZELVOTH_DLL_NAMES})
  string(APPEND ZELVOTH_SETUP_DELETE_BIN_FILES "  Delete \"$INSTDIR\\bin\\${name}\"\n")
endforeach()
configure_file(windows/zelvoth.nsi.in zelvoth.nsi @ONLY)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME zelvoth-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX "/Zelvoth-${PROJECT_VERSION}")
