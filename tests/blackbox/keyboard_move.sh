#!/usr/bin/env bash
# A floating frame moved from the keyboard: by its window menu's Move (the
# arrow keys move it, Escape puts it back), and by the Move that another
# program sends it: moved up into the rebar, its band docks, with nothing left
# holding the mouse, so the next click does what it should.
source "$(dirname "$0")/common.bash"

capture_of() { probe capture "$MAIN_TITLE"; }
capture_is() { capture_of | grep -q "^hwnd=$1 "; }
nothing_captured() { [ "$(capture_of)" = capture=none ]; }
frame_top() { rect_of "$(floating_frames)" | cut -d' ' -f2; }
frame_top_is() { [ "$(frame_top)" = "$1" ]; }
window_menu_up() { probe toplevels "$MAIN_TITLE" | grep -q ' class=#32768 '; }

start_morvane
float_band "$ID_TOOLBAR" 400 300
frame_hwnd=$(field hwnd "$FRAME")
read -r _ top _ _ <<<"$(rect_of "$FRAME")"

# Right-click on the caption, Move.
read -r cx cy <<<"$(caption_of "$FRAME")"
mouse_to "$cx" "$cy"
xdotool click 3
poll 5 window_menu_up || fail "the window menu did not open"
key m
poll 5 capture_is "$frame_hwnd" || fail "the window menu's Move did not start: $(capture_of)"
key Up
key Up
poll 5 frame_top_is $((top - 16)) || fail "two Ups did not move the frame 16 pixels: $(floating_frames)"
key Escape
poll 5 frame_top_is "$top" || fail "Escape did not put the frame back: $(floating_frames)"
poll 5 nothing_captured || fail "something holds the mouse after the move: $(capture_of)"

# Sent by another program.
probe post "@$frame_hwnd" 0x0112 0xF010 0 || fail "could not post the Move"   # WM_SYSCOMMAND, SC_MOVE
poll 5 capture_is "$frame_hwnd" || fail "the keyboard move did not start: $(capture_of)"
key Up
poll 5 frame_top_is $((top - 8)) || fail "Up did not move the frame 8 pixels: $(floating_frames)"

for ((i = 0; i < 40; i++)); do
  frame_count_is 0 && break
  key Up
done
poll 5 frame_count_is 0 || fail "the toolbar did not dock from the keyboard: $(floating_frames)"
bands | grep -q " id=$ID_TOOLBAR " || fail "the toolbar is not a band again: $(bands)"
poll 5 nothing_captured || fail "something holds the mouse after the dock: $(capture_of)"

# The next click is the user's own: View > Toolbar hides the toolbar.
choose_menu '&View' '&Toolbar'
poll 5 eval 'bands | grep -q " id=$ID_TOOLBAR .*hidden=1 "' || fail "View > Toolbar did not hide the toolbar: $(bands)"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
