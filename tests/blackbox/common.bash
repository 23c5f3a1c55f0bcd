# Shared by the black-box scripts in this folder (sourced; not a test itself):
#   source "$(dirname "$0")/common.bash"
# Joins or makes the Wine session through tools/blackbox.sh and gives, on top
# of what that gives:
#   start_morvane [EXE]      start the program (Morvane.exe unless EXE) and wait
#                            for its main window; $APP_PID, $MAIN_HWND
#   expect_exit CODE [SECS]  the program ends with status CODE
#   rect_of LINE             "l t r b" of the rect= field of a probe line
#   center_of LINE           "x y" of the middle of that rect
#   bands                    the main window's bands (probe bands), one a line
#   band_children            the child window ids of the bands, in band order
#   floating_frames          the program's floating frames (probe lines)
#   menu_item TEXT           the probe line of the menu item with that text
#   choose_menu MENU ITEM    click MENU on the menu bar, then ITEM
#   poll SECS COMMAND...     run COMMAND every 0.1 s until it succeeds
#   mouse_to X Y, press, release, click_at X Y, glide X0 Y0 X1 Y1 [STEP]
#                            real pointer input through the X server
#   key KEYS...              real key strokes (xdotool key names)
#   grip_of BAND_LINE        "x y" of a point on that band's gripper
#   caption_of LINE          "x y" of a point on that window's caption
#   rebar_line               the probe line of the main window's rebar
#   move_main_window X Y     put the main window's corner at (X, Y), as another
#                            program would, and wait until it is there
#   frame_count_is N         N floating frames are up
#   float_band ID X Y        drag that band out and release it with the
#                            cursor at (X, Y); $FRAME is the frame's line
#   needs_window_manager WHY the story is skipped (status 77, saying WHY) on the
#                            desktop with no window manager
#
# Input: the root window's coordinates are Wine's screen coordinates, also
# under a window manager (tools/test --wm), which puts its title bars and
# borders where the program's own window rectangle has them. Wine takes X events from its own queue; each step gets a
# short pause and every outcome is polled for with a time limit.

set -euo pipefail
source "${MORVANE_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}/tools/blackbox.sh"

MAIN_TITLE=Quindles
ID_TOOLBAR=59392     # AFX_IDW_TOOLBAR
ID_DIALOGBAR=59397   # AFX_IDW_DIALOGBAR
INPUT_PAUSE=${INPUT_PAUSE:-0.025}

needs_window_manager() {
  [ -n "${MORVANE_WM:-}" ] && return 0
  echo "skipped: means nothing with no window manager: $*"
  exit 77
}

start_morvane() {
  local exe=${1:-$MORVANE_EXE}
  probe gone "$MAIN_TITLE" 5000 || fail "a main window of an earlier run is still open"
  start_exe "$exe"
  APP_PID=$BB_PID
  local line
  line=$(probe wait "$MAIN_TITLE" 30000) || fail "the main window \"$MAIN_TITLE\" did not appear"
  MAIN_HWND=$(field hwnd "$line")
  # The first idle pass sets the toolbar buttons' states; wait for it.
  poll 10 about_button_enabled || fail "the toolbar's About button never became enabled"
}

expect_exit() {
  local want=$1 secs=${2:-10} rc=0
  wait_exit "$APP_PID" "$secs" || rc=$?
  [ "$rc" != 124 ] || fail "the program did not end within $secs s"
  [ "$rc" = "$want" ] || fail "the program ended with status $rc, not $want"
}

rect_of() { field rect "$1" | tr , ' '; }

center_of() {
  local l t r b
  read -r l t r b <<<"$(rect_of "$1")"
  echo "$(((l + r) / 2)) $(((t + b) / 2))"
}

bands() { probe bands "$MAIN_TITLE"; }

about_button_enabled() { probe buttons "$MAIN_TITLE" | grep -q ' command=57664 .*enabled=1'; }

band_children() { bands | sed -n 's/.* id=\([0-9]*\) .*/\1/p' | tr '\n' ' ' | sed 's/ $//'; }

floating_frames() { probe toplevels "$MAIN_TITLE" | grep " owner=$MAIN_HWND .*title=\"\"$" || true; }

menu_item() {
  local line
  line=$(probe menu "$MAIN_TITLE" | grep -F "text=\"$1\"") || fail "no menu item \"$1\""
  echo "$line"
}

poll() {
  local secs=$1 i
  shift
  for ((i = 0; i < secs * 10; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

mouse_to() { xdotool mousemove "$1" "$2"; sleep "$INPUT_PAUSE"; }
press() { xdotool mousedown 1; sleep "$INPUT_PAUSE"; }
release() { xdotool mouseup 1; sleep "$INPUT_PAUSE"; }
key() { xdotool key "$@"; sleep "$INPUT_PAUSE"; }

glide() {
  local x0=$1 y0=$2 x1=$3 y1=$4 step=${5:-8}
  local dx=$((x1 - x0)) dy=$((y1 - y0))
  local n=$(((${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}) / step + 1)) i
  for ((i = 1; i <= n; i++)); do
    mouse_to $((x0 + dx * i / n)) $((y0 + dy * i / n))
  done
}

click_at() { mouse_to "$1" "$2"; press; release; }

# The gripper lies at the band's left edge, left of its child window.
grip_of() {
  local l t r b
  read -r l t r b <<<"$(rect_of "$1")"
  echo "$((l + 4)) $(((t + b) / 2))"
}

caption_of() {
  local l t r b ct
  read -r l t r b <<<"$(rect_of "$1")"
  ct=$(field client "$1" | cut -d, -f2)
  echo "$((l + 20)) $(((t + ct) / 2))"
}

rebar_line() { probe tree "$MAIN_TITLE" | grep ' class=ReBarWindow32 '; }

main_window_at() { probe wait "$MAIN_TITLE" 1000 | grep -q " rect=$1,$2,"; }

move_main_window() {
  probe move "$MAIN_TITLE" "$1" "$2" || fail "could not move the main window"
  poll 5 main_window_at "$1" "$2" || fail "the main window is not at ($1,$2): $(probe wait "$MAIN_TITLE" 1000)"
}

frame_count_is() { [ "$(floating_frames | grep -c .)" = "$1" ]; }

float_band() {
  local id=$1 x=$2 y=$3 before band gx gy
  before=$(floating_frames | grep -c . || true)
  band=$(bands | grep " id=$id ") || fail "no band holds $id: $(bands)"
  read -r gx gy <<<"$(grip_of "$band")"
  mouse_to "$gx" "$gy"
  press
  glide "$gx" "$gy" "$gx" "$y" 30
  glide "$gx" "$y" "$x" "$y" 80
  release
  poll 5 frame_count_is $((before + 1)) || fail "band $id did not float: $(floating_frames)"
  FRAME=$(floating_frames | grep " rect=$((x - 10)),$((y - 10)),") \
    || fail "no floating frame at ($x,$y) less 10: $(floating_frames)"
}

# choose_menu MENU ITEM: clicks MENU on the menu bar, then ITEM in its popup.
choose_menu() {
  local x y
  read -r x y <<<"$(center_of "$(menu_item "$1")")"
  click_at "$x" "$y"
  poll 5 menu_item_shown "$2" || fail "the menu $1 did not open"
  read -r x y <<<"$(center_of "$(menu_item "$2")")"
  click_at "$x" "$y"
}

menu_item_shown() { menu_item "$1" | grep -q ' rect='; }
