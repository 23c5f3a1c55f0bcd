# Shared by the scripts in tools/ (sourced, not run): where things are, the
# Wine environment, the project's Wine prefix, a virtual display, and ending
# every process a script started.
#
# The prefix lives in the build folder; the user's own ~/.wine and WINEPREFIX
# are never used.

MORVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The Windows architecture built and run: x86 (32-bit, the default) or x64.
# The scripts take it as their first option (--arch x64); each has its own build
# folder and Wine prefix.
: "${MORVANE_ARCH:=x86}"
case $MORVANE_ARCH in
  x86) MORVANE_TRIPLE=i686-w64-mingw32 MORVANE_DEFAULT_BUILD=$MORVANE_ROOT/build ;;
  x64) MORVANE_TRIPLE=x86_64-w64-mingw32 MORVANE_DEFAULT_BUILD=$MORVANE_ROOT/build-x64 ;;
  *) printf '%s: unknown architecture "%s" (x86 or x64)\n' "${MORVANE_SCRIPT:-morvane}" "$MORVANE_ARCH" >&2
     exit 2 ;;
esac
: "${MORVANE_BUILD:=$MORVANE_DEFAULT_BUILD}"
export MORVANE_ROOT MORVANE_BUILD MORVANE_ARCH

# Bump when the prefix recipe below changes: existing prefixes are then remade.
MORVANE_PREFIX_RECIPE=3

morvane_log() { printf '%s: %s\n' "${MORVANE_SCRIPT:-morvane}" "$*" >&2; }
morvane_die() { morvane_log "$*"; exit 1; }

# The environment every Wine process of the project runs with. A 64-bit prefix
# runs under wine64, which also starts every process the programs start.
morvane_wine_env() {
  export WINEPREFIX="$MORVANE_BUILD/wineprefix"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  unset WINELOADER WINESERVER
  if [ "$MORVANE_ARCH" = x64 ]; then
    export WINEARCH=win64
    export WINELOADER=/usr/lib/wine/wine64
  else
    export WINEARCH=win32
  fi
}

# The "wine" command of the architecture: Debian's wine command always takes the
# 32-bit loader when wine32 is installed.
morvane_wine_command() {
  if [ "$MORVANE_ARCH" = x64 ]; then
    echo /usr/lib/wine/wine64
  else
    type -P wine
  fi
}
wine() { "$(morvane_wine_command)" "$@"; }

# Is a wineserver running for our prefix? It listens on a socket in a folder
# named after the prefix's device and inode numbers.
morvane_wineserver_running() {
  [ -d "$WINEPREFIX" ] || return 1
  local dev ino
  read -r dev ino < <(stat -c '%d %i' "$WINEPREFIX") || return 1
  [ -S "/tmp/.wine-$(id -u)/server-$(printf '%x-%x' "$dev" "$ino")/socket" ]
}

# Make the prefix once: a Windows of the architecture whose X11 driver draws window frames
# itself and places windows itself (no window manager runs here). Made in a
# scratch folder and moved into place, so an interrupted first boot leaves
# nothing half made.
morvane_ensure_prefix() {
  morvane_wine_env
  local stamp="$WINEPREFIX/.morvane-recipe"
  if [ "$(cat "$stamp" 2>/dev/null)" = "$MORVANE_PREFIX_RECIPE" ]; then
    return 0
  fi
  mkdir -p "$MORVANE_BUILD"
  (
    # One maker at a time; a second caller waits and then finds it made.
    flock 9
    [ "$(cat "$stamp" 2>/dev/null)" = "$MORVANE_PREFIX_RECIPE" ] && exit 0
    local final="$WINEPREFIX"
    local scratch="$MORVANE_BUILD/wineprefix.new"
    if [ -d "$final" ]; then
      WINEPREFIX="$final" wineserver -k 2>/dev/null || true
      rm -rf "$final"
    fi
    rm -rf "$scratch"
    export WINEPREFIX="$scratch"
    morvane_log "making the Wine prefix (first time only)"
    local t0=$SECONDS
    DISPLAY= wine wineboot -i >/dev/null 2>&1 || morvane_die "wineboot failed"
    local key='HKCU\Software\Wine\X11 Driver'
    DISPLAY= wine reg add "$key" /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1 \
      || morvane_die "could not set $key Decorated"
    DISPLAY= wine reg add "$key" /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 \
      || morvane_die "could not set $key Managed"
    # A crash prints Wine's backtrace and ends the program, instead of
    # showing a dialog that waits for someone to click it.
    DISPLAY= wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
      >/dev/null 2>&1 || morvane_die "could not turn off the crash dialog"
    # Debian's wine does not load the fonts of fonts-wine from where that
    # package puts them; without them there is no Marlett (caption buttons),
    # MS Sans Serif, Tahoma or System. Give the prefix its own copies.
    cp /usr/share/wine/fonts/* "$scratch/drive_c/windows/Fonts/" \
      || morvane_die "could not copy Wine's fonts (is fonts-wine installed?)"
    # Let the server write the registry out and stop before the move.
    wineserver -w
    # Ready only when a program of the prefix's own architecture starts in it and
    # ends well (a 64-bit prefix has its 32-bit half besides).
    [ "$MORVANE_ARCH" != x64 ] || [ -d "$scratch/drive_c/windows/syswow64" ] \
      || morvane_die "the 64-bit prefix has no syswow64"
    DISPLAY= wine cmd /c exit 0 </dev/null >/dev/null 2>&1 || morvane_die "the new prefix does not run programs"
    wineserver -w
    echo "$MORVANE_PREFIX_RECIPE" > "$scratch/.morvane-recipe"
    mv "$scratch" "$final"
    morvane_log "Wine prefix ready in $((SECONDS - t0)) s: $final"
  ) 9>"$MORVANE_BUILD/.wineprefix.lock" || exit 1
}

morvane_display_usable() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1
}

# Start Xvfb on a free display number (the server picks it and tells us),
# 1280x1024 at 24 bits, and export DISPLAY. Ended by morvane_cleanup.
: "${MORVANE_XVFB_PID:=}" # kept when this file is sourced again
morvane_start_xvfb() {
  local fifo
  fifo=$(mktemp -u /tmp/morvane-xvfb.XXXXXX)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$fifo" </dev/null >"$MORVANE_BUILD/xvfb.log" 2>&1 &
  MORVANE_XVFB_PID=$!
  local num=
  read -r -t 30 num <"$fifo" || true
  rm -f "$fifo"
  [ -n "$num" ] || morvane_die "Xvfb did not start (see $MORVANE_BUILD/xvfb.log)"
  export DISPLAY=":$num"
  local i
  for i in $(seq 50); do
    xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  morvane_die "Xvfb on $DISPLAY does not answer"
}

# Use the caller's display if it works, else a virtual one.
morvane_ensure_display() {
  if morvane_display_usable; then
    return 0
  fi
  mkdir -p "$MORVANE_BUILD"
  morvane_start_xvfb
}

# Start the prefix's wineserver and keep it running until cleanup, so every
# Wine program started meanwhile starts fast. Only a server we start is ended.
: "${MORVANE_OWN_WINESERVER:=}"
morvane_start_wineserver() {
  if morvane_wineserver_running; then
    return 0
  fi
  # Wine's daemons keep the standard handles they were started with, so give
  # them none of ours: a test runner reading our output would otherwise wait
  # for them until they end.
  wineserver -p </dev/null >/dev/null 2>&1 || morvane_die "wineserver did not start"
  MORVANE_OWN_WINESERVER=1
  # Start the prefix's services and desktop process now, by a program that
  # looks for a window, so the first real program is not the one they
  # inherit their handles from, and starts fast.
  local probe="$MORVANE_BUILD/bin/probe.exe"
  if [ -f "$probe" ]; then
    wine "$probe" gone "morvane: no such window" 0 </dev/null >/dev/null 2>&1 || true
  else
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  fi
}

# End what this script started: the wineserver (and with it every Wine
# process of the prefix), then Xvfb. Each by its own id or prefix.
morvane_cleanup() {
  local rc=$?
  if [ -n "$MORVANE_OWN_WINESERVER" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    MORVANE_OWN_WINESERVER=
  fi
  if [ -n "$MORVANE_XVFB_PID" ]; then
    kill "$MORVANE_XVFB_PID" 2>/dev/null || true
    wait "$MORVANE_XVFB_PID" 2>/dev/null || true
    MORVANE_XVFB_PID=
  fi
  return $rc
}

# Wine session for a script: prefix, display (virtual when asked or when
# there is no usable one), persistent wineserver; all ended on exit.
#   morvane_session [--virtual]
morvane_session() {
  trap morvane_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  morvane_ensure_prefix
  if [ "${1:-}" = --virtual ]; then
    mkdir -p "$MORVANE_BUILD"
    morvane_start_xvfb
  else
    morvane_ensure_display
  fi
  morvane_start_wineserver
  # Tells tools/wine-run that the session is already set up.
  export MORVANE_WINE_SESSION="$WINEPREFIX|$DISPLAY"
}

morvane_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  echo "$n"
}

# Configure (when needed) and build. CMake itself notices changed or added
# sources, so an existing build folder is reused as it is.
morvane_build() {
  local jobs
  jobs=$(morvane_jobs)
  mkdir -p "$MORVANE_BUILD"
  local cache="$MORVANE_BUILD/CMakeCache.txt"
  if [ -f "$cache" ] && ! grep -q "^CMAKE_TOOLCHAIN_FILE:.*/$MORVANE_TRIPLE.cmake\$" "$cache"; then
    morvane_die "$MORVANE_BUILD was configured for another architecture than $MORVANE_ARCH"
  fi
  # MORVANE_WERROR=1 (as CI sets it) makes every warning an error.
  local werror=()
  [ "${MORVANE_WERROR:-}" = 1 ] && werror=(-DMORVANE_WERROR=ON)
  if [ ! -f "$MORVANE_BUILD/CMakeCache.txt" ] || [ ${#werror[@]} -gt 0 ]; then
    cmake -S "$MORVANE_ROOT" -B "$MORVANE_BUILD" \
      -DCMAKE_TOOLCHAIN_FILE="$MORVANE_ROOT/cmake/$MORVANE_TRIPLE.cmake" \
      -DCMAKE_BUILD_TYPE=Debug "${werror[@]}" >"$MORVANE_BUILD/configure.log" 2>&1 \
      || { cat "$MORVANE_BUILD/configure.log" >&2; morvane_die "cmake configure failed"; }
  fi
  cmake --build "$MORVANE_BUILD" --parallel "$jobs" "$@" || morvane_die "build failed"
}
