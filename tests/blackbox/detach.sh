#!/usr/bin/env bash
# A band dragged by its gripper stays in the rebar while the cursor is within
# 10 pixels of it; one pixel further it leaves: its bar floats in a new
# top-level frame whose corner is at the cursor less (10, 10), and the frame
# follows the mouse while the button is down. Released away from the rebar the
# frame stays where it is, holding its bar. Each of the two bands, one after
# the other, until the rebar is empty.
source "$(dirname "$0")/common.bash"

frame_at() { floating_frames | grep -q " rect=$1,$2,"; }

# drag_out BAND_ID X_OFFSET: presses on that band's gripper, goes down to just
# inside the detach margin (the band may take a row of its own there, making
# the rebar taller), checks that it stays, then one pixel further, checks the
# new floating frame, glides on by X_OFFSET and releases the button there.
drag_out() {
  local id=$1 dx=$2 frames_before band gx gy rl rt rr rb
  frames_before=$(floating_frames | grep -c . || true)
  band=$(bands | grep " id=$id ") || fail "no band holds $id"
  read -r gx gy <<<"$(grip_of "$band")"
  mouse_to "$gx" "$gy"
  press
  read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"
  glide "$gx" "$gy" "$gx" $((rb + 9)) 4
  read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"
  mouse_to "$gx" $((rb + 9))
  sleep 0.3
  frame_count_is "$frames_before" || fail "band $id left the rebar 9 pixels below it"
  bands | grep -q " id=$id " || fail "band $id is gone from the rebar 9 pixels below it"

  local y=$((rb + 10))
  mouse_to "$gx" "$y"
  poll 5 frame_count_is $((frames_before + 1)) || fail "band $id did not leave the rebar 10 pixels below it"
  poll 5 frame_at $((gx - 10)) $((y - 10)) \
    || fail "floating frame not at the cursor ($gx,$y) less 10: $(floating_frames)"
  bands | grep -q " id=$id " && fail "band $id is still in the rebar: $(bands)"

  # The frame goes on following the mouse, the button still down.
  glide "$gx" "$y" $((gx + dx)) $((y + 150)) 30
  poll 5 frame_at $((gx + dx - 10)) $((y + 140)) || fail "the frame did not follow the mouse: $(floating_frames)"
  release
  LAST_FRAME=$(floating_frames | grep " rect=$((gx + dx - 10)),$((y + 140)),")

  # It holds the bar: frame > dock bar > the bar.
  local tree
  tree=$(probe tree "@$(field hwnd "$LAST_FRAME")")
  grep -q " depth=2 .* id=$id " <<<"$tree" || fail "the floating frame does not hold bar $id: $tree"
}

start_morvane
# Away from the screen's edges, where the frame's corner at the cursor less
# (10, 10) would lie off the screen, and a window manager keeps it on.
move_main_window 100 100

drag_out "$ID_DIALOGBAR" 200
frame_rect=$(field rect "$LAST_FRAME")
[ "$(band_children)" = "$ID_TOOLBAR" ] || fail "the rebar should hold the toolbar alone: $(bands)"
# Released away, it stays: moving the mouse no longer moves it.
glide 500 500 700 600 50
sleep 0.3
floating_frames | grep -q " rect=$frame_rect " || fail "the released frame moved: $(floating_frames)"

drag_out "$ID_TOOLBAR" 500
[ -z "$(bands)" ] || fail "the rebar should be empty: $(bands)"
frame_count_is 2 || fail "two frames should float: $(floating_frames)"
floating_frames | grep -q " rect=$frame_rect " || fail "the first frame moved: $(floating_frames)"

main=$(probe wait "$MAIN_TITLE" 1000)
[ "$(field enabled "$main")" = 1 ] || fail "the main window is disabled: $main"
probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
