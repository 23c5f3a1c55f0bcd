#!/usr/bin/env bash
# Both bands floating, the main window is minimized and restored (as a
# taskbar does it): both floating frames come back above the main window on
# the screen, with no input to help them there, and each moves under a real
# press on its caption.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/screen.bash"

start_morvane
float_band "$ID_TOOLBAR" 600 450
tool=$(field hwnd "$FRAME")
float_band "$ID_DIALOGBAR" 700 300
dialog=$(field hwnd "$FRAME")

for round in 1 2; do
  probe show "$MAIN_TITLE" minimize
  poll 5 frame_count_is 0 || fail "the floating frames show with the main window minimized"
  probe show "$MAIN_TITLE" restore
  poll 5 frame_count_is 2 || fail "the floating frames did not come back: $(floating_frames)"
  for hwnd in "$tool" "$dialog"; do
    poll 2 above_main_on_screen "$hwnd" || fail "restore $round: $hwnd lies below the main window; $(stacking_now)"
  done
done
caption_moves "$tool"
caption_moves "$dialog"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
