# Sourced by tools/lib.sh: the second test desktop, a window manager on each
# virtual display and a Wine prefix with Wine's own defaults, whose windows the
# window manager manages and decorates.
#
# MORVANE_WM names the window manager (tools/test --wm NAME sets it); empty,
# the desktop is the plain one: no window manager, Wine placing and drawing
# every window itself. The tests read MORVANE_WM too, to know where they run.

MORVANE_WMS="openbox"

# Is NAME a window manager the scripts can start?
morvane_wm_known() {
  case " $MORVANE_WMS " in *" $1 "*) return 0 ;; esac
  return 1
}

# The project's prefix for the desktop: under a window manager one of its own,
# beside the plain desktop's, where Wine hands its windows to the window manager.
morvane_prefix() {
  echo "$MORVANE_BUILD/wineprefix${MORVANE_WM:+-managed}"
}

# The window manager's command line: its packaged configuration, never the
# user's own, so that every run meets the same behaviour.
morvane_wm_command() {
  case $1 in
    openbox) echo openbox --config-file /etc/xdg/openbox/rc.xml ;;
  esac
}

# Does a window manager own $DISPLAY? One that runs names a window of its own
# on the root window (the EWMH check window).
morvane_wm_running() {
  xprop -display "$DISPLAY" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Start $MORVANE_WM on $DISPLAY, logging to LOG, and wait until it manages the
# screen; its process id in MORVANE_WM_STARTED. The caller ends it.
#   morvane_wm_up LOG
morvane_wm_up() {
  local log=$1 cmd i
  morvane_wm_known "$MORVANE_WM" || morvane_die "unknown window manager \"$MORVANE_WM\" (one of: $MORVANE_WMS)"
  ! morvane_wm_running || morvane_die "a window manager already runs on $DISPLAY"
  read -r -a cmd <<<"$(morvane_wm_command "$MORVANE_WM")"
  "${cmd[@]}" </dev/null >"$log" 2>&1 &
  MORVANE_WM_STARTED=$!
  for i in $(seq 100); do
    morvane_wm_running && return 0
    kill -0 "$MORVANE_WM_STARTED" 2>/dev/null || break
    sleep 0.1
  done
  kill "$MORVANE_WM_STARTED" 2>/dev/null || true
  morvane_die "$MORVANE_WM did not take the display $DISPLAY (see $log)"
}

# The window manager of this script's own display, ended by morvane_cleanup.
: "${MORVANE_WM_PID:=}" # kept when this file is sourced again
morvane_start_wm() {
  morvane_wm_up "$MORVANE_BUILD/$MORVANE_WM.log"
  MORVANE_WM_PID=$MORVANE_WM_STARTED
}

morvane_stop_wm() {
  if [ -n "$MORVANE_WM_PID" ]; then
    kill "$MORVANE_WM_PID" 2>/dev/null || true
    wait "$MORVANE_WM_PID" 2>/dev/null || true
    MORVANE_WM_PID=
  fi
}
