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

# The desktop: empty for the plain one, or a window manager's name (tools/wm.sh).
: "${MORVANE_WM:=}"
source "$MORVANE_ROOT/tools/wm.sh"

# Bump when the prefix recipe below changes: existing prefixes are then remade.
MORVANE_PREFIX_RECIPE=4

morvane_log() { printf '%s: %s\n' "${MORVANE_SCRIPT:-morvane}" "$*" >&2; }
morvane_die() { morvane_log "$*"; exit 1; }

# The environment every Wine process of the project runs with. A 64-bit prefix
# runs under wine64, which also starts every process the programs start.
morvane_wine_env() {
  export WINEPREFIX
  WINEPREFIX=$(morvane_prefix)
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

# How a program is started under that loader, in the array MORVANE_WINE_START
# (setarch runs the loader in its own process, so exec and $! work as with the
# loader alone). Debian's wine64 is a program at a fixed address with no
# preloader to keep Windows' places free, and Linux starts a 64-bit program's
# heap anywhere in the GB above it: now and then (4 starts in 22,800 measured)
# on the page Windows programs share with the system at 0x7ffe0000, and Wine
# ends the new process at once with status 1 ("failed to map the shared user
# data", shown only with WINEDEBUG=err+all). Without that randomisation the heap
# starts right after the loader. Every process Wine starts from it inherits the
# setting. (A 32-bit heap starts within 32 MB of its loader, far below.)
morvane_wine_start() {
  MORVANE_WINE_START=("$(morvane_wine_command)")
  [ "$MORVANE_ARCH" != x64 ] || MORVANE_WINE_START=(setarch -R "${MORVANE_WINE_START[@]}")
}
wine() {
  local MORVANE_WINE_START
  morvane_wine_start
  "${MORVANE_WINE_START[@]}" "$@"
}

# Is a wineserver running for our prefix? It works in a folder named after the
# prefix's device and inode numbers, where it has its socket. Debian's Wine keeps
# those folders in /run/user/UID/wine when that exists, and otherwise in a
# folder under $TMPDIR (or /tmp) whose name the prefix's first server chose and
# wrote into the prefix's file "wineserver" (the lanes' copies keep it: their
# servers' folders lie side by side in that one). A server that was killed
# leaves its socket behind, so only a server working in the folder counts.
morvane_wineserver_dir() {
  local dev ino root name
  read -r dev ino < <(stat -c '%d %i' "$WINEPREFIX" 2>/dev/null) || return 1
  root=/run/user/$(id -u)
  if [ -d "$root" ]; then
    root=$root/wine
  else
    name=$(cat "$WINEPREFIX/wineserver" 2>/dev/null) && [ -n "$name" ] || return 1
    root=${TMPDIR:-/tmp}/$name
  fi
  printf '%s/server-%x-%x\n' "$root" "$dev" "$ino"
}
morvane_wineserver_running() {
  local dir pid
  dir=$(morvane_wineserver_dir) || return 1
  [ -S "$dir/socket" ] || return 1
  for pid in $(pgrep -x 'wineserver(32|64)?'); do
    [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" != "$dir" ] || return 0
  done
  return 1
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
    local scratch="$final.new"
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
    if [ -z "$MORVANE_WM" ]; then
      DISPLAY= wine reg add "$key" /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1 \
        || morvane_die "could not set $key Decorated"
      DISPLAY= wine reg add "$key" /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 \
        || morvane_die "could not set $key Managed"
    fi
    # A crash ends the program at once, with the exception's code as its status
    # and Wine's line about it on stderr ("wine: Unhandled page fault ..."). No
    # debugger is started: Wine's own (winedbg --auto, which prints a backtrace)
    # now and then ends the crashed program with status 0 when the machine is
    # busy, a crash reported as success.
    DISPLAY= wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d "" /f \
      >/dev/null 2>&1 || morvane_die "could not turn off the debugger for crashes"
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
# 1280x1024 at 24 bits, logging to LOG; the display in MORVANE_XVFB_DISPLAY and
# the server's process id in MORVANE_XVFB_STARTED. The caller ends it.
#   morvane_xvfb LOG
morvane_xvfb() {
  local log=$1 fifo num=
  fifo=$(mktemp -u /tmp/morvane-xvfb.XXXXXX)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$fifo" </dev/null >"$log" 2>&1 &
  MORVANE_XVFB_STARTED=$!
  read -r -t 30 num <"$fifo" || true
  rm -f "$fifo"
  MORVANE_XVFB_DISPLAY=":$num"
  local i
  for i in $(seq 50); do
    [ -n "$num" ] || break
    xdpyinfo -display "$MORVANE_XVFB_DISPLAY" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  kill "$MORVANE_XVFB_STARTED" 2>/dev/null || true
  wait "$MORVANE_XVFB_STARTED" 2>/dev/null || true
  morvane_die "Xvfb did not start or does not answer (see $log)"
}

# A virtual display for this script, exported as DISPLAY and ended by
# morvane_cleanup.
: "${MORVANE_XVFB_PID:=}" # kept when this file is sourced again
morvane_start_xvfb() {
  morvane_xvfb "$MORVANE_BUILD/xvfb.log"
  MORVANE_XVFB_PID=$MORVANE_XVFB_STARTED
  export DISPLAY=$MORVANE_XVFB_DISPLAY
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

# End what this script started: its lanes, the wineserver (and with it every
# Wine process of the prefix), the window manager, then Xvfb. Each by its own
# id or prefix.
morvane_cleanup() {
  local rc=$?
  morvane_lanes_down
  if [ -n "$MORVANE_OWN_WINESERVER" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    MORVANE_OWN_WINESERVER=
  fi
  morvane_stop_wm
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
    [ -z "$MORVANE_WM" ] || morvane_start_wm
  else
    morvane_ensure_display
  fi
  morvane_start_wineserver
  # Tells tools/wine-run that the session is already set up.
  export MORVANE_WINE_SESSION="$WINEPREFIX|$DISPLAY"
}

# --- Lanes -----------------------------------------------------------------------
# A lane is what one test runs in, alone: a virtual display, a Wine prefix of
# its own and that prefix's wineserver, so no test sees another's windows,
# pointer or keyboard. tools/test brings up lanes 0..N-1 in $MORVANE_LANES and
# ctest hands each test one of them (resource "lane", one slot each, in
# $MORVANE_LANES/resources.json); a test joins its lane by the number ctest
# gives it in CTEST_RESOURCE_GROUP_0_LANE ("id:3,slots:1").
#
# A lane's folder holds: wineprefix/, display (":N"), xvfb.pid, xvfb.log, and
# under a window manager wm.pid and wm.log.

# A prefix of its own for a lane, made from the project's prefix in a moment:
# the Windows system folders, whose files Wine only reads, as hard links; the
# rest (the registry, the user folders) copied.
#   morvane_copy_prefix SOURCE DESTINATION
morvane_copy_prefix() {
  local src=$1 dst=$2 dir
  rm -rf "$dst"
  mkdir -p "$dst"
  tar -C "$src" --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/syswow64 -cf - . \
    | tar -C "$dst" -xf - || morvane_die "could not copy the Wine prefix to $dst"
  for dir in system32 syswow64; do
    [ ! -d "$src/drive_c/windows/$dir" ] || cp -al "$src/drive_c/windows/$dir" "$dst/drive_c/windows/" \
      || morvane_die "could not link $dir into $dst"
  done
}

# Bring up the lane in folder DIR: a copy of the project's prefix, a virtual
# display and the copy's wineserver with its services started (as
# morvane_start_wineserver does). The prefix must be made.
#   morvane_lane_up DIR
morvane_lane_up() {
  local dir=$1
  mkdir -p "$dir"
  morvane_copy_prefix "$(morvane_prefix)" "$dir/wineprefix"
  morvane_xvfb "$dir/xvfb.log"
  echo "$MORVANE_XVFB_STARTED" >"$dir/xvfb.pid"
  if [ -n "$MORVANE_WM" ]; then
    DISPLAY=$MORVANE_XVFB_DISPLAY morvane_wm_up "$dir/wm.log"
    echo "$MORVANE_WM_STARTED" >"$dir/wm.pid"
  fi
  (
    export WINEPREFIX="$dir/wineprefix" DISPLAY=$MORVANE_XVFB_DISPLAY MORVANE_OWN_WINESERVER=
    morvane_start_wineserver
    # The lane's desktop lives as long as the lane. Wine ends a desktop's process
    # (explorer.exe) a second after the last program on it ends, and the next
    # program starts it again and hands it its own error output, which the
    # desktop then holds for as long as it lives: ctest waits until a test's
    # output closes, so a test after a pause would end only with the desktop, a
    # second late, or when its time ran out. A program waiting for a window that
    # never comes keeps the desktop in use; the lane's wineserver ends it.
    wine "$MORVANE_BUILD/bin/probe.exe" wait "morvane: the lane's desktop" 0xFFFFFFFF </dev/null >/dev/null 2>&1 &
  )
  # Written last: a lane with a display file is up.
  echo "$MORVANE_XVFB_DISPLAY" >"$dir/display"
}

# End the lane in DIR (its wineserver, and with it every Wine process of its
# prefix, then its display) and remove the folder.
morvane_lane_down() {
  local dir=$1 pid
  if [ -d "$dir/wineprefix" ]; then
    WINEPREFIX="$dir/wineprefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$dir/wineprefix" wineserver -w 2>/dev/null || true
  fi
  pid=$(cat "$dir/wm.pid" 2>/dev/null) || pid=
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  pid=$(cat "$dir/xvfb.pid" 2>/dev/null) || pid=
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  fi
  rm -rf "$dir"
}

# Bring up lanes 0..COUNT-1 side by side in $MORVANE_BUILD/lanes, write the
# resource file ctest hands them out by, and export MORVANE_LANES. They end with
# the script (morvane_cleanup).
#   morvane_lanes_up COUNT
: "${MORVANE_OWN_LANES:=}"
morvane_lanes_up() {
  local count=$1 i pids=() failed=0
  trap morvane_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  morvane_ensure_prefix
  export MORVANE_LANES="$MORVANE_BUILD/lanes"
  rm -rf "$MORVANE_LANES"
  mkdir -p "$MORVANE_LANES"
  MORVANE_OWN_LANES=$MORVANE_LANES
  for ((i = 0; i < count; i++)); do
    morvane_lane_up "$MORVANE_LANES/$i" &
    pids+=($!)
  done
  for i in "${pids[@]}"; do
    wait "$i" || failed=1
  done
  [ "$failed" = 0 ] || morvane_die "a lane did not come up"
  {
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"lane": ['
    for ((i = 0; i < count; i++)); do
      printf '%s{"id": "%d", "slots": 1}' "$([ "$i" = 0 ] || echo ', ')" "$i"
    done
    printf ']}]}\n'
  } >"$MORVANE_LANES/resources.json"
}

# End every lane this script brought up, side by side.
morvane_lanes_down() {
  local dir
  [ -n "$MORVANE_OWN_LANES" ] || return 0
  for dir in "$MORVANE_OWN_LANES"/*/; do
    [ -d "$dir" ] && morvane_lane_down "${dir%/}" &
  done
  wait
  rm -rf "$MORVANE_OWN_LANES"
  MORVANE_OWN_LANES=
}

# In a test run by ctest in lanes: join the lane it was given (its prefix and
# display become this script's, and tools/wine-run finds the session set up).
# Listing a program's test cases opens no window, so ctest does it, before any
# test runs and without a lane, in lane 0. Does nothing outside lanes.
#   morvane_join_lane [PROGRAM ARGS...]
morvane_join_lane() {
  [ -n "${MORVANE_LANES:-}" ] || return 0
  local id
  if [ -n "${CTEST_RESOURCE_GROUP_0_LANE:-}" ]; then
    id=${CTEST_RESOURCE_GROUP_0_LANE#id:}
    id=${id%%,*}
  elif [ "${2:-}" = --gtest_list_tests ]; then
    id=0
  else
    morvane_die "this test was given no lane (its ctest property RESOURCE_GROUPS must be lane:1)"
  fi
  local dir="$MORVANE_LANES/$id"
  [ -f "$dir/display" ] || morvane_die "lane $id is not up ($dir)"
  export WINEPREFIX="$dir/wineprefix"
  DISPLAY=$(cat "$dir/display")
  export DISPLAY MORVANE_WINE_SESSION="$WINEPREFIX|$DISPLAY"
  [ "${2:-}" = --gtest_list_tests ] || morvane_lane_buttons_up
}

# A test begins with no mouse button down, though the test before it in the lane
# ended with one down: the X server's button goes up, and then Wine's record of it,
# which outlives the program that pressed it and which the X server's release,
# reaching no Wine window, does not change.
morvane_lane_buttons_up() {
  xdotool mouseup 1
  wine "$MORVANE_BUILD/bin/probe.exe" letgo </dev/null >/dev/null
}

# The session a test program or script runs in: the lane ctest gave it; in a
# session of tools/test or tools/run, that one; a test that ctest runs without
# lanes (plain ctest) gets a lane of its own for this run; run by hand, it
# makes a session as morvane_session does. Whatever it starts ends with the
# script.
#   morvane_test_session [PROGRAM ARGS...]
morvane_test_session() {
  morvane_wine_env
  morvane_join_lane "$@"
  if [ "${MORVANE_WINE_SESSION:-}" = "$WINEPREFIX|${DISPLAY:-}" ]; then
    return 0
  fi
  if [ "${MORVANE_UNDER_CTEST:-}" != 1 ]; then
    morvane_session
    return 0
  fi
  trap morvane_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  morvane_ensure_prefix
  mkdir -p "$MORVANE_BUILD"
  MORVANE_OWN_LANES=$(mktemp -d "$MORVANE_BUILD/lane-of-pid-$$.XXXXXX")
  morvane_lane_up "$MORVANE_OWN_LANES/0"
  export WINEPREFIX="$MORVANE_OWN_LANES/0/wineprefix"
  DISPLAY=$(cat "$MORVANE_OWN_LANES/0/display")
  export DISPLAY MORVANE_WINE_SESSION="$WINEPREFIX|$DISPLAY"
}

morvane_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  echo "$n"
}

# How many of the cores this script may use (its CPU affinity) other work
# leaves idle: their idle time over half a second, in cores. The load average
# is no measure of it: Wine's many waiting threads keep it near the number of
# cores while most of them stand idle.
morvane_idle_cores() {
  local allowed
  allowed=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status 2>/dev/null) || allowed=
  { cat /proc/stat; sleep 0.5; cat /proc/stat; } 2>/dev/null | awk -v allowed="$allowed" '
    BEGIN {
      n = split(allowed, parts, ",")
      for (i = 1; i <= n; i++) {
        if (split(parts[i], r, "-") == 2) { for (c = r[1]; c <= r[2]; c++) use[c] = 1 }
        else use[parts[i]] = 1
      }
    }
    /^cpu[0-9]/ {
      c = substr($1, 4) + 0
      if (n > 0 && !(c in use)) next
      total = 0
      for (f = 2; f <= NF; f++) total += $f
      idle = $5 + $6
      if (c in total0) { dt += total - total0[c]; di += idle - idle0[c]; k++ }
      else { total0[c] = total; idle0[c] = idle }
    }
    END { printf "%d\n", (dt > 0 ? di / dt * k + 0.5 : k) }'
}

# How many lanes tools/test runs by default: one per core this script may use
# that other work leaves idle, but never fewer than half of them (the tests
# mostly wait for the program and the window system: two lanes on two busy
# cores still run in half the time of one, and a build of other work takes all
# cores for a minute and then none), fewer when the memory available would not
# hold them (a lane takes up to about 400 MiB: its display, wineserver, Wine's
# services and the test; 190 to 240 MiB measured, of which Xvfb 70).
morvane_lane_count() {
  local cores idle half mib
  cores=$(morvane_jobs)
  half=$(((cores + 1) / 2))
  idle=$(morvane_idle_cores) || idle=
  if [ -n "$idle" ] && ((idle < cores)); then
    cores=$((idle > half ? idle : half))
  fi
  mib=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null) || mib=
  if [ -n "$mib" ] && ((mib / 400 < cores)); then
    cores=$((mib / 400 > 0 ? mib / 400 : 1))
  fi
  echo "$cores"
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
