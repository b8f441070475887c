# The Debian package: zelvoth and zelvoth-gcode in /usr/bin, a menu entry
# with its icon, a gzipped manual page for each program, and the copyright
# and changelog files every Debian package carries.
install(TARGETS zelvoth zelvoth-gcode RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES zelvoth.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES zelvoth.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The drawings the program embeds as its window icon, for the desktops
# that take PNG icons only.
get_property(icon_sizes GLOBAL PROPERTY ZELVOTH_ICON_SIZES)
get_property(icon_dir GLOBAL PROPERTY ZELVOTH_ICON_DIR)
foreach(size IN LISTS icon_sizes)
  install(FILES ${icon_dir}/zelvoth-${size}.png RENAME zelvoth.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages carry the version in their title line and are installed
# gzipped without name or time stamp, as Debian wants them.
find_program(ZELVOTH_GZIP gzip REQUIRED)
foreach(page zelvoth.1 zelvoth-gcode.1)
  configure_file(${page}.in ${page} @ONLY)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${ZELVOTH_GZIP} -9nkf ${page}
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${page}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    COMMENT "Compressing manual page ${page}"
    VERBATIM)
  list(APPEND manual_pages ${CMAKE_CURRENT_BINARY_DIR}/${page}.gz)
endforeach()
add_custom_target(zelvoth-manual-pages ALL DEPENDS ${manual_pages})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The changelog's latest entry names the package's version: the project's
# VERSION and the Debian revision after it.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS changelog.Debian)
file(STRINGS changelog.Debian latest_entry LIMIT_COUNT 1)
if(NOT latest_entry MATCHES "^zelvoth \\(([^-)]+)-([^)]+)\\) ")
  message(FATAL_ERROR "packaging/changelog.Debian: the first line names no version: ${latest_entry}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog.Debian: the latest entry is for ${CMAKE_MATCH_1}, "
                      "the project is ${PROJECT_VERSION}: add an entry")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})
add_custom_command(
  OUTPUT changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/changelog.Debian changelog.Debian
  COMMAND ${ZELVOTH_GZIP} -9nf changelog.Debian
  DEPENDS changelog.Debian
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(zelvoth-changelog ALL DEPENDS changelog.Debian.gz)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/zelvoth)
install(FILES copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz DESTINATION ${doc_dir})
install(FILES lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zelvoth)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Tcl/Tk, libharu, the C and C++ runtimes: from the libraries the programs
# link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's labels were laid out for Segoe UI; Carlito is the metric
# stand-in that fits them on Linux.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-crosextra-carlito)
# The body under the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zelvoth writes a G-code test print for calibrating the pressure-advance
K-factor (linear advance) of a filament 3D printer running Marlin (M900),
Klipper (SET_PRESSURE_ADVANCE) or RepRapFirmware (M572): a base layer and a
wall whose every layer switches between a slow and a fast speed while K
steps up every few layers. Print it, measure the height at which the wall
looks best, and the window turns that height into K.

The package holds the Tk window, zelvoth, and a command-line generator,
zelvoth-gcode, that also prints a summary of the print, draws an SVG
preview of it and calculates K for a measured height.")
