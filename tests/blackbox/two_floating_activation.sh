#!/usr/bin/env bash
# Both bands floating, the user clicks one floating frame's button and then
# the view, and another program activates the main window: after each, both
# floating frames lie above the main window on the screen, with no input to
# help them there; the captions of the main window and its floating frames
# show one colour throughout, and each frame moves under a real press on its
# caption.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/screen.bash"

start_morvane
float_band "$ID_TOOLBAR" 600 450
tool=$(field hwnd "$FRAME")
captions_agree "$MAIN_HWND" "$tool" \
  || fail "a frame floated with the program active is drawn otherwise: main $(caption_colour "$MAIN_HWND"), frame $(caption_colour "$tool")"
float_band "$ID_DIALOGBAR" 700 300
dialog=$(field hwnd "$FRAME")
captions_agree "$MAIN_HWND" "$tool" "$dialog" \
  || fail "the second frame floated is drawn otherwise: $(caption_colour "$MAIN_HWND") $(caption_colour "$tool") $(caption_colour "$dialog")"
read -r vx vy <<<"$(center_of "$(probe tree "$MAIN_TITLE" | grep ' id=59648 ')")"
read -r bx by <<<"$(center_of "$(probe buttons "@$tool" | grep ' command=57635 ')")"

check_all() {
  local hwnd
  for hwnd in "$tool" "$dialog"; do
    poll 2 above_main_on_screen "$hwnd" || fail "after $1, $hwnd lies below the main window; $(stacking_now)"
  done
  captions_agree "$MAIN_HWND" "$tool" "$dialog" \
    || fail "after $1 the captions differ: $(caption_colour "$MAIN_HWND") $(caption_colour "$tool") $(caption_colour "$dialog")"
}

for round in 1 2 3; do
  click_at "$bx" "$by"
  check_all "a click on a floating button"
  click_at "$vx" "$vy"
  check_all "a click in the view"
done
probe activate "$MAIN_TITLE"
check_all "another program's activation"
probe raise "$MAIN_TITLE"
check_all "another program's raise"
caption_moves "$tool"
caption_moves "$dialog"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
