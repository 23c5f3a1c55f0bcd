#!/usr/bin/env bash
# A window manager raises the window clicked, disabled or not, and tells the
# program nothing of it: with the About box up, clicks on a floating frame (its
# toolbar, its caption) must leave the About box above the frame and the main
# window on the X server.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/screen.bash"
needs_window_manager "only a window manager raises a window on a click"

ABOUT="About Morvane"

start_morvane
float_band "$ID_TOOLBAR" 600 450
frame_hwnd=$(field hwnd "$FRAME")

choose_menu '&Help' '&About Morvane...'
box=$(probe wait "$ABOUT" 5000) || fail "the About box did not open"
about_hwnd=$(field hwnd "$box")
poll 5 above_on_screen "$about_hwnd" "$frame_hwnd" || fail "the About box came up below the floating frame"

read -r bx by <<<"$(center_of "$(probe buttons "@$frame_hwnd" | grep -v ' separator=1' | head -n1)")"
read -r cx cy <<<"$(caption_of "$FRAME")"
for where in "its toolbar:$bx $by" "its caption:$cx $cy"; do
  read -r x y <<<"${where#*:}"
  click_at "$x" "$y"
  sleep 0.5 # the window manager's raise, and the program's answer
  above_on_screen "$about_hwnd" "$frame_hwnd" \
    || fail "after a click on ${where%%:*} the About box lies below the floating frame: $(stacking_now)"
  above_main_on_screen "$about_hwnd" || fail "after a click on ${where%%:*} the About box lies below the main window"
done
[ "$(field enabled "$(probe tree "@$frame_hwnd" | head -n1)")" = 0 ] || fail "the floating frame is enabled under the About box"

probe post "@$about_hwnd" 0x0111 2 0 >/dev/null # IDCANCEL
probe gone "$ABOUT" 5000 || fail "the About box did not close"
probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
