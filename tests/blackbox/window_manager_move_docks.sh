#!/usr/bin/env bash
# The window manager's own move of a floating frame (Alt and a drag, which the
# program hears of only once it is over) that ends with the pointer over the
# rebar docks the band there, as the frame's own move would: at the front in
# the rebar's upper half. No drag goes on afterwards.
source "$(dirname "$0")/common.bash"
needs_window_manager "only a window manager moves a window on Alt and a drag"

capture_none() { probe capture "$MAIN_TITLE" | grep -q '^capture=none$'; }

start_morvane
float_band "$ID_TOOLBAR" 600 450
read -r cx cy <<<"$(caption_of "$FRAME")"
read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"

mouse_to "$cx" "$cy"
xdotool keydown alt
press
glide "$cx" "$cy" $(((rl + rr) / 2)) $((rt + 3)) 40
release
poll 5 frame_count_is 0 || { xdotool keyup alt; fail "the window manager's move over the rebar did not dock the band: $(floating_frames)"; }
# After a tap of Ctrl: Alt alone, with no press that Wine saw, would open the
# main window's menu.
xdotool key ctrl keyup alt
[ "$(band_children | cut -d' ' -f1)" = "$ID_TOOLBAR" ] || fail "the toolbar did not dock at the front: $(band_children)"
capture_none || fail "a drag goes on after the dock: $(probe capture "$MAIN_TITLE")"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
