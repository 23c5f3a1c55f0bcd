#!/usr/bin/env bash
# Another program makes the main window always on top while both bands float:
# the floating frames stay above it on the screen, also after a minimize and
# restore, each is always on top exactly when the main window is (Wine leaves
# a window that owns shown windows as it was, and made the first floating frame
# topmost instead), each moves under a real press on its caption, and a drag of
# its caption onto the rebar docks its band as before.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/screen.bash"

both_above() {
  local hwnd
  for hwnd in "$tool" "$dialog"; do
    poll 2 above_main_on_screen "$hwnd" || fail "$1: $hwnd lies below the main window; $(stacking_now)"
  done
}

start_morvane
float_band "$ID_TOOLBAR" 600 450
tool=$(field hwnd "$FRAME")
float_band "$ID_DIALOGBAR" 700 300
dialog=$(field hwnd "$FRAME")

topmost_of() { echo $(( $(field exstyle "$(window_line "$1")") & 0x8 )); }
same_band() { [ "$(topmost_of "$1")" = "$(topmost_of "$MAIN_HWND")" ]; }

probe topmost "$MAIN_TITLE"
both_above "made topmost"
for hwnd in "$tool" "$dialog"; do
  poll 2 same_band "$hwnd" || fail "$hwnd is topmost $(topmost_of "$hwnd"), the main window $(topmost_of "$MAIN_HWND")"
done
probe show "$MAIN_TITLE" minimize
poll 5 frame_count_is 0 || fail "the floating frames show with the main window minimized"
probe show "$MAIN_TITLE" restore
poll 5 frame_count_is 2 || fail "the floating frames did not come back: $(floating_frames)"
both_above "restored"
caption_moves "$tool"
caption_moves "$dialog"

read -r cx cy <<<"$(caption_of "$(window_line "$tool")")"
read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"
mouse_to "$cx" "$cy"
press
glide "$cx" "$cy" $(((rl + rr) / 2)) $((rb - 3)) 40
release
poll 5 frame_count_is 1 || fail "the toolbar did not dock into the topmost main window: $(floating_frames)"
poll 2 above_main_on_screen "$dialog" || fail "after the toolbar docked, $dialog lies below the main window; $(stacking_now)"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
