#!/usr/bin/env bash
# A band left floating is picked up later by its frame's caption and brought
# back: once the cursor comes within 4 pixels of the rebar the band goes back
# in, at the end when the cursor is in the rebar's lower half (coming up from
# below), at the front when it is in its upper half (a quick move that lands
# there), as it was before (the same bar, the same size), and the floating
# frame is gone.
source "$(dirname "$0")/common.bash"

frame_gone() { ! floating_frames | grep -q "^hwnd=$1 "; }

# band_look ID: the height of that bar and the room its band's gripper takes
# left of it (the band's width follows the rebar's layout, not the band).
band_look() {
  local l t r b bl
  read -r l t r b <<<"$(rect_of "$(probe tree "$MAIN_TITLE" | grep " id=$1 " | head -n1)")"
  bl=$(rect_of "$(bands | grep " id=$1 ")" | cut -d' ' -f1)
  echo "height $((b - t)), gripper $((l - bl))"
}

# pick_up: presses on the caption of the floating frame $FRAME and moves it
# so that the cursor is at (X0, Y0); the frame must not dock on the way.
pick_up() {
  local cx cy
  read -r cx cy <<<"$(caption_of "$FRAME")"
  mouse_to "$cx" "$cy"
  press
  glide "$cx" "$cy" "$1" "$2" 60
  frame_count_is 1 || fail "the frame docked or vanished on its way: $(floating_frames)"
}

# approach X1 Y1 X2 Y2: the cursor goes to (X1, Y1), just outside the 4-pixel
# margin, where the frame must stay, then one pixel on to (X2, Y2), where the
# band must go back; the button is released there.
approach() {
  local hwnd
  hwnd=$(field hwnd "$FRAME")
  mouse_to "$1" "$2"
  sleep 0.3
  frame_gone "$hwnd" && fail "the band docked 4 pixels away from the rebar"
  mouse_to "$3" "$4"
  poll 5 frame_gone "$hwnd" || fail "the band did not dock 3 pixels from the rebar: $(floating_frames)"
  release
}

start_morvane
toolbar_look=$(band_look "$ID_TOOLBAR")
dialogbar_look=$(band_look "$ID_DIALOGBAR")

# The toolbar floats, is left alone, then comes back from below: the end.
float_band "$ID_TOOLBAR" 400 300
[ "$(band_children)" = "$ID_DIALOGBAR" ] || fail "the dialog bar should be alone: $(bands)"
read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"
pick_up 300 $((rb + 40))
glide 300 $((rb + 40)) 300 $((rb + 8)) 8
approach 300 $((rb + 4)) 300 $((rb + 3))
[ "$(band_children)" = "$ID_DIALOGBAR $ID_TOOLBAR" ] || fail "the toolbar should be back at the end: $(bands)"
frame_count_is 0 || fail "a floating frame is left: $(floating_frames)"

# Out again, and back with one quick move into the rebar's upper half, near
# its front (the drag that goes on there leaves the band where it is): the front.
float_band "$ID_TOOLBAR" 600 400
read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"
pick_up 40 $((rb + 30))
mouse_to 40 $((rt + 3))
poll 5 frame_count_is 0 || fail "the band did not dock: $(floating_frames)"
release
[ "$(band_children)" = "$ID_TOOLBAR $ID_DIALOGBAR" ] || fail "the toolbar should be back at the front: $(bands)"

# The dialog bar, from the end of the rebar to its front.
float_band "$ID_DIALOGBAR" 500 350
pick_up 40 $((rb + 30))
mouse_to 40 $((rt + 3))
poll 5 frame_count_is 0 || fail "the band did not dock: $(floating_frames)"
release
[ "$(band_children)" = "$ID_DIALOGBAR $ID_TOOLBAR" ] || fail "the dialog bar should be at the front: $(bands)"

# Back in the rebar, each band looks as it did before.
[ "$(band_look "$ID_TOOLBAR")" = "$toolbar_look" ] || fail "toolbar: $(band_look "$ID_TOOLBAR"), was $toolbar_look"
[ "$(band_look "$ID_DIALOGBAR")" = "$dialogbar_look" ] || fail "dialog bar: $(band_look "$ID_DIALOGBAR"), was $dialogbar_look"
grep -q " depth=2 .* id=$ID_TOOLBAR " <<<"$(probe tree "$MAIN_TITLE")" || fail "the toolbar is not the rebar's child"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
