#!/usr/bin/env bash
# With a band floating, the About box holds the whole program: the floating
# frame is disabled under it, so its caption does not move it onto the rebar
# (which once docked the band and buried the About box under the disabled main
# window, locking the program) and its About button opens no second box; once
# the box closes, the main window and the floating frame take input again.
source "$(dirname "$0")/common.bash"
source "$(dirname "$0")/screen.bash"

ABOUT="About Morvane"

about_boxes() { probe toplevels "$MAIN_TITLE" | grep -c " title=\"$ABOUT\"\$" || true; }
frame_enabled() { [ "$(field enabled "$(floating_frames | head -n1)")" = "$1" ]; }
main_enabled() { [ "$(field enabled "$(probe wait "$MAIN_TITLE" 1000)")" = "$1" ]; }
above_main() { above_main_on_screen "$1"; }

start_morvane
float_band "$ID_TOOLBAR" 600 450
frame_hwnd=$(field hwnd "$FRAME")
bands_before=$(band_children)

choose_menu '&Help' '&About Morvane...'
probe wait "$ABOUT" 5000 >/dev/null || fail "the About box did not open"
poll 5 frame_enabled 0 || fail "the floating frame is enabled under the About box: $(floating_frames)"
main_enabled 0 || fail "the main window is enabled under the About box"

# The floating toolbar's About button (its last button), then a drag of the
# frame's caption onto the rebar.
read -r x y <<<"$(center_of "$(probe buttons "@$frame_hwnd" | grep ' command=57664 ')")"
click_at "$x" "$y"
sleep 0.5
[ "$(about_boxes)" = 1 ] || fail "$(about_boxes) About boxes are up"
read -r cx cy <<<"$(caption_of "$FRAME")"
read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"
mouse_to "$cx" "$cy"
press
glide "$cx" "$cy" $(((rl + rr) / 2)) $((rt + 4)) 40
release
sleep 0.5
[ "$(band_children)" = "$bands_before" ] || fail "the band docked under the About box: $(band_children)"
frame_count_is 1 || fail "the floating frame went away under the About box"
box=$(probe wait "$ABOUT" 1000) || fail "the About box went away"
above_main "$(field hwnd "$box")" || fail "the About box lies below the main window"

key Escape
probe gone "$ABOUT" 5000 || fail "Escape did not close the About box"
poll 5 main_enabled 1 || fail "the main window stayed disabled"
poll 5 frame_enabled 1 || fail "the floating frame stayed disabled: $(floating_frames)"
# With no input to help it there: Wine may raise the main window late, with no message.
poll 5 above_main "$frame_hwnd" || fail "the floating frame lies below the main window after the About box"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
