# The Windows ZIP: bin/ with the three programs and the DLLs they load,
# lib/ with the Tcl and Tk script libraries, and README.txt. Tcl looks for
# its library in lib/tcl8.6 beside the bin folder that holds tcl86.dll, Tk
# for its own beside Tcl's, so the unpacked folder runs from wherever it
# lies, without environment variables.
if(NOT EXISTS "${ZELVOTH_WIN_DEPS}/lib/tcl8.6/init.tcl")
  message(FATAL_ERROR "No Windows Tcl/Tk in ZELVOTH_WIN_DEPS=\"${ZELVOTH_WIN_DEPS}\": "
                      "scripts/build-windows.sh builds it")
endif()

install(TARGETS zelvoth zelvoth-form zelvoth-gcode RUNTIME DESTINATION bin)

# Tcl, Tk and zlib, stripped of their debugging sections on the way.
file(GLOB dlls "${ZELVOTH_WIN_DEPS}/bin/*.dll")
foreach(dll IN LISTS dlls)
  get_filename_component(name "${dll}" NAME)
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

configure_file(README-windows.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/README.txt" DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME zelvoth-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
