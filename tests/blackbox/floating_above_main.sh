#!/usr/bin/env bash
# A floating frame never drops behind its main window: not after a click on
# its toolbar and then in the view, not when the main window is minimized and
# restored (minimized, it hides its floating frame; restored, it shows it
# again), and not when another program activates, raises, hides and shows it;
# each time on the screen, as the X server stacks the windows, and with no
# input to help it there (Wine may raise an activated window over its owned
# ones some time after the activation, with no message).
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/screen.bash"

above_main() { above_main_on_screen "$1"; }
frame_shown() { floating_frames | grep -q "^hwnd=$1 "; }
frame_hidden() { ! frame_shown "$1"; }
main_shown() { probe wait "$MAIN_TITLE" 100 >/dev/null; }
main_hidden() { ! main_shown; }

start_morvane
float_band "$ID_TOOLBAR" 600 450
frame=$(field hwnd "$FRAME")
read -r vx vy <<<"$(center_of "$(probe tree "$MAIN_TITLE" | grep ' id=59648 ')")"
read -r bx by <<<"$(center_of "$(probe buttons "@$frame" | grep ' command=57635 ')")"

click_at "$bx" "$by"
click_at "$vx" "$vy"
poll 2 above_main "$frame" || fail "the floating frame dropped behind the main window after a click in the view"

probe show "$MAIN_TITLE" minimize
poll 5 frame_hidden "$frame" || fail "the floating frame shows with the main window minimized"
probe show "$MAIN_TITLE" restore
poll 5 frame_shown "$frame" || fail "the floating frame did not come back with the main window"
poll 2 above_main "$frame" || fail "the floating frame lies below the restored main window"

for how in activate raise; do
  probe "$how" "$MAIN_TITLE"
  poll 2 above_main "$frame" || fail "the floating frame lies below the main window after another program's $how"
done
probe show "$MAIN_TITLE" hide
poll 5 main_hidden || fail "the main window did not hide"
probe show "$MAIN_TITLE" show
poll 5 main_shown || fail "the main window did not show again"
poll 2 above_main "$frame" || fail "the floating frame lies below the main window shown again"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
