#!/usr/bin/env bash
# Both bands floating, one is docked back by a drag of its frame's caption onto
# the rebar: the other floating frame still lies above the main window on the
# screen, with no input to help it there, and moves under a real press on its
# caption; the same the other way round.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/screen.bash"

# redock HWND N: drags that frame's caption onto the rebar; N frames are left.
redock() {
  local line cx cy rl rt rr rb
  line=$(window_line "$1")
  read -r cx cy <<<"$(caption_of "$line")"
  read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"
  mouse_to "$cx" "$cy"
  press
  glide "$cx" "$cy" $(((rl + rr) / 2)) $((rb - 3)) 40
  release
  poll 5 frame_count_is "$2" || fail "the frame $1 did not dock: $(floating_frames)"
  # The release ended the drag that the re-dock handed to the rebar, though the frame
  # it went down on was gone: nothing holds the mouse.
  poll 2 mouse_is_free || fail "after the re-dock of $1 the program still holds the mouse: $(probe capture "$MAIN_TITLE")"
}

mouse_is_free() { [ "$(probe capture "$MAIN_TITLE")" = capture=none ]; }

start_morvane
for first in "$ID_TOOLBAR" "$ID_DIALOGBAR"; do
  float_band "$ID_TOOLBAR" 600 450
  tool=$(field hwnd "$FRAME")
  float_band "$ID_DIALOGBAR" 700 300
  dialog=$(field hwnd "$FRAME")
  if [ "$first" = "$ID_TOOLBAR" ]; then gone=$tool kept=$dialog; else gone=$dialog kept=$tool; fi
  redock "$gone" 1
  poll 2 above_main_on_screen "$kept" || fail "the re-dock of $gone buried $kept; $(stacking_now)"
  caption_moves "$kept"
  redock "$kept" 0
done

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
