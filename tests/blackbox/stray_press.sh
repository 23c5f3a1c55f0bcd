#!/usr/bin/env bash
# A press on a gripper posted by another program, with no button down, tears no
# band out: the user's next plain mouse move leaves both bands in the rebar and
# nothing holding the mouse.
source "$(dirname "$0")/common.bash"

capture_of() { probe capture "$MAIN_TITLE"; }

start_morvane
before=$(band_children)
band=$(bands | grep " id=$ID_TOOLBAR ")
read -r gx gy <<<"$(grip_of "$band")"
read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"
mouse_to $((gx + 200)) $((rb + 100))
# WM_LBUTTONDOWN, MK_LBUTTON, at the gripper in the rebar's client coordinates.
probe post "@$(field hwnd "$(rebar_line)")" 0x0201 1 $(((gy - rt) << 16 | (gx - rl))) || fail "could not post the press"
sleep 0.3
glide $((gx + 200)) $((rb + 100)) $((gx + 40)) $((rb + 80)) 20
mouse_to $((gx + 40)) $((rb + 120))
sleep 0.3
frame_count_is 0 || fail "a band was torn out: $(floating_frames)"
[ "$(band_children)" = "$before" ] || fail "the bands changed from $before: $(bands)"
[ "$(capture_of)" = capture=none ] || fail "something holds the mouse: $(capture_of)"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
