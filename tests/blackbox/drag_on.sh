#!/usr/bin/env bash
# Docking a band does not end the user's drag: with the button still down the
# band moves on inside the rebar like any band being dragged, and leaving the
# rebar again takes it out again, into a new floating frame, all in the same
# press.
source "$(dirname "$0")/common.bash"

band_left() { rect_of "$(bands | grep " id=$1 ")" | cut -d' ' -f1; }
band_left_is_below() { (( $(band_left "$1") < $2 )); }

start_morvane
float_band "$ID_TOOLBAR" 400 300
old_frame=$(field hwnd "$FRAME")
read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"

# Up from below into the rebar, at its right end: the toolbar goes back in.
read -r cx cy <<<"$(caption_of "$FRAME")"
mouse_to "$cx" "$cy"
press
glide "$cx" "$cy" 800 $((rb + 40)) 40
glide 800 $((rb + 40)) 800 $((rb - 2)) 6
poll 5 frame_count_is 0 || fail "the toolbar did not dock: $(floating_frames)"
[ "$(band_children)" = "$ID_DIALOGBAR $ID_TOOLBAR" ] || fail "the toolbar should be at the end: $(bands)"

# Up into the rebar's first row and along it to the left: the band follows
# the cursor (as far as the dialog bar, which keeps its least width, lets it).
glide 800 $((rb - 2)) 800 $((rt + 4)) 6
left_before=$(band_left "$ID_TOOLBAR")
glide 800 $((rt + 4)) 10 $((rt + 4)) 40
poll 5 band_left_is_below "$ID_TOOLBAR" $((left_before - 300)) \
  || fail "the toolbar did not follow the cursor from $left_before: $(bands)"
frame_count_is 0 || fail "a frame floats during the drag in the rebar: $(floating_frames)"

# Down out of the rebar: out again, in a new frame under the cursor.
read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"
glide 10 $((rt + 4)) 60 $((rb + 60)) 10
poll 5 frame_count_is 1 || fail "the toolbar did not leave the rebar a second time"
release
frame=$(floating_frames)
[ "$(field hwnd "$frame")" != "$old_frame" ] || fail "the old frame came back instead of a new one"
grep -q " rect=50,$((rb + 50))," <<<"$frame" || fail "the new frame is not at the cursor less 10: $frame"
[ "$(band_children)" = "$ID_DIALOGBAR" ] || fail "the dialog bar should be alone: $(bands)"
grep -q " depth=2 .* id=$ID_TOOLBAR " <<<"$(probe tree "@$(field hwnd "$frame")")" \
  || fail "the new frame does not hold the toolbar"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
