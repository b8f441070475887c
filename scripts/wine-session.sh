# Sourced by the scripts that run the Windows build under wine. After
# `wine_session_start BUILD_DIR DEPS_PREFIX [SCREEN]` the programs run with `wine`:
# the wine prefix and HOME lie in BUILD_DIR/wine, so nothing is written to
# the user's home; one persistent wineserver and, when no display is set, a
# virtual X display (SCREEN, by default 1280x1024x24) serve the whole run;
# both end with the calling shell. Wine takes the screen's size from the
# display of the session's first program, so a session of another size
# starts after wine_session_stop.
# The Windows Tcl/Tk DLLs and library come from DEPS_PREFIX.

wine_session_stop() {
  wineserver -k 2>/dev/null || true
  if [ -n "${wine_session_xvfb:-}" ]; then
    kill "$wine_session_xvfb" 2>/dev/null || true
    wait "$wine_session_xvfb" 2>/dev/null || true
    wine_session_xvfb=
  fi
}

# A Unix path as wine's Windows programs name it (drive Z: is the root).
wine_path() {
  local path
  path=$(realpath -m "$1")
  echo "Z:${path//\//\\}"
}

wine_session_start() {
  local build=$1 deps=$2 screen=${3:-1280x1024x24}
  export WINEPREFIX=$build/wine
  export HOME=$WINEPREFIX/home
  export WINEDEBUG=-all WINEARCH=win64
  # No Mono or Gecko install prompts, no menu entries for the desktop.
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
  # The DLLs are found on wine's PATH, Tcl's and Tk's scripts by these.
  WINEPATH=$(wine_path "$deps/bin")
  TCL_LIBRARY=$(wine_path "$deps/lib/tcl8.6")
  TK_LIBRARY=$(wine_path "$deps/lib/tk8.6")
  export WINEPATH TCL_LIBRARY TK_LIBRARY
  mkdir -p "$HOME"

  if [ -z "${DISPLAY:-}" ]; then
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$screen" -dpi 96 -nolisten tcp 3>"$number_file" 2>/dev/null &
    wine_session_xvfb=$!
    for _ in $(seq 100); do
      [ -s "$number_file" ] && break
      sleep 0.1
    done
    export DISPLAY=:$(cat "$number_file")
    rm -f "$number_file"
    [ "$DISPLAY" != ":" ] || { echo "Xvfb did not start" >&2; return 1; }
  fi
  trap wine_session_stop EXIT
  wineserver -p
  # Creates the prefix on the first run; later runs find it ready.
  wine wineboot -i >/dev/null 2>&1
}
