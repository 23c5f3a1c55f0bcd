#!/usr/bin/env bash
# Both bands floating, the About box opens and closes: it shows above all of
# the program's windows while it is up, and afterwards both floating frames lie
# above the main window on the screen, with no input to help them there, and
# each moves under a real press on its caption.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/screen.bash"

ABOUT="About Morvane"

start_morvane
float_band "$ID_TOOLBAR" 600 450
tool=$(field hwnd "$FRAME")
float_band "$ID_DIALOGBAR" 700 300
dialog=$(field hwnd "$FRAME")

choose_menu '&Help' '&About Morvane...'
box=$(probe wait "$ABOUT" 5000) || fail "the About box did not open"
box=$(field hwnd "$box")
for hwnd in "$MAIN_HWND" "$tool" "$dialog"; do
  poll 2 above_on_screen "$box" "$hwnd" || fail "the About box lies below $hwnd; $(stacking_now)"
done
key Escape
probe gone "$ABOUT" 5000 || fail "Escape did not close the About box"
for hwnd in "$tool" "$dialog"; do
  poll 2 above_main_on_screen "$hwnd" || fail "after the About box, $hwnd lies below the main window; $(stacking_now)"
done
caption_moves "$tool"
caption_moves "$dialog"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
