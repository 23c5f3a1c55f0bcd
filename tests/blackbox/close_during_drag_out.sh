#!/usr/bin/env bash
# Alt+F4 while a band is being dragged out: the window manager sends it to the
# floating frame under the pointer, which has the focus, as a close. The drag
# ends first, where the frame is then, and nothing holds the mouse any more,
# though the button is still down; then the frame closes (the toolbar hides).
# The rest of the drag moves nothing, and View > Toolbar shows the toolbar again
# where the drag had put it.
source "$(dirname "$0")/common.bash"
needs_window_manager "only a window manager makes Alt+F4 a close of the window with the focus"

capture_none() { probe capture "$MAIN_TITLE" | grep -q '^capture=none$'; }
frame_corner() { rect_of "$(probe tree "@$1" | head -n1)" | cut -d' ' -f1,2; } # its size goes with its bar
toolbar_shown() { floating_frames | grep -q .; }

start_morvane
band=$(bands | grep " id=$ID_TOOLBAR ") || fail "no band holds the toolbar: $(bands)"
read -r gx gy <<<"$(grip_of "$band")"
mouse_to "$gx" "$gy"
press
glide "$gx" "$gy" "$gx" 450 30
glide "$gx" 450 600 450 40
poll 5 frame_count_is 1 || { release; fail "the toolbar did not float: $(floating_frames)"; }
frame_hwnd=$(field hwnd "$(floating_frames)")

key alt+F4
poll 5 capture_none || { release; fail "the drag goes on after Alt+F4: $(probe capture "$MAIN_TITLE")"; }
poll 5 eval '! toolbar_shown' || { release; fail "Alt+F4 did not close the floating frame: $(floating_frames)"; }
at_close=$(frame_corner "$frame_hwnd")
glide 600 450 700 520 20
release
sleep 0.3
capture_none || fail "after the release $(probe capture "$MAIN_TITLE")"
[ "$(frame_corner "$frame_hwnd")" = "$at_close" ] || fail "the frame moved after Alt+F4: to $(frame_corner "$frame_hwnd"), from $at_close"
bands | grep -q " id=$ID_TOOLBAR " && fail "the closed toolbar docked: $(bands)"

choose_menu '&View' '&Toolbar'
poll 5 toolbar_shown || fail "View > Toolbar did not show the toolbar again"
[ "$(frame_corner "$frame_hwnd")" = "$at_close" ] \
  || fail "the toolbar came back at $(frame_corner "$frame_hwnd"), not where the drag had put it ($at_close)"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
