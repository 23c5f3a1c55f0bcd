#!/usr/bin/env bash
# The program ends with exit status 0 by File > Exit, by its close box, and by
# its close box while a band floats in a frame of its own.
source "$(dirname "$0")/common.bash"

# The close box is the rightmost button on the caption, which ends where the
# menu bar begins.
click_close_box() {
  local main l t r b menu_top
  main=$(probe wait "$MAIN_TITLE" 1000)
  read -r l t r b <<<"$(rect_of "$main")"
  menu_top=$(rect_of "$(menu_item '&File')" | cut -d' ' -f2)
  click_at $((r - 16)) $(((t + menu_top) / 2))
}

start_morvane
choose_menu '&File' 'E&xit'
expect_exit 0

start_morvane
click_close_box
expect_exit 0

start_morvane
float_band "$ID_DIALOGBAR" 500 400
click_close_box
expect_exit 0
probe gone "$MAIN_TITLE" 0 || fail "the main window outlived the program"
