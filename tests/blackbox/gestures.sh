#!/usr/bin/env bash
# The docking gestures on the real program, with real input through the X
# server: Escape while a band is dragged out puts it back; a double-click on a
# floating frame's caption docks its band where it was; Ctrl held keeps a frame
# floating over the rebar, and the first move after Ctrl goes up docks it; the
# dialog bar's close box docks it back, the toolbar's hides it until View >
# Toolbar shows it again.
source "$(dirname "$0")/common.bash"

frame_gone() { frame_count_is 0; }
# toolbar_visible_in HWND: the toolbar shows in that window (the floating frame).
toolbar_visible_in() { probe tree "@$1" | grep " id=$ID_TOOLBAR " | grep -q ' visible=1 '; }

start_morvane
order="$ID_TOOLBAR $ID_DIALOGBAR"
[ "$(band_children)" = "$order" ] || fail "the bands are not as the program starts: $(bands)"

# Escape while the toolbar is being dragged out: back at the front, no frame,
# and the mouse, its button still down, moves nothing any more.
read -r gx gy <<<"$(grip_of "$(bands | grep " id=$ID_TOOLBAR ")")"
read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"
mouse_to "$gx" "$gy"
press
glide "$gx" "$gy" "$gx" $((rb + 80)) 10
poll 5 frame_count_is 1 || fail "the toolbar did not leave the rebar: $(bands)"
key Escape
poll 5 frame_gone || fail "Escape left the frame up: $(floating_frames)"
glide "$gx" $((rb + 80)) $((gx + 100)) $((rb + 160)) 20
release
sleep 0.3
frame_gone || fail "a frame came back after Escape: $(floating_frames)"
[ "$(band_children)" = "$order" ] || fail "Escape did not put the toolbar back at the front: $(bands)"

# A double-click on the floating dialog bar's caption: back at the end.
float_band "$ID_DIALOGBAR" 500 450
read -r cx cy <<<"$(caption_of "$FRAME")"
mouse_to "$cx" "$cy"
xdotool click --repeat 2 --delay 60 1
poll 5 frame_gone || fail "the double-click did not dock the dialog bar: $(floating_frames)"
[ "$(band_children)" = "$order" ] || fail "the dialog bar is not back at the end: $(bands)"

# Ctrl held while the floating toolbar is moved over the rebar: it floats on.
float_band "$ID_TOOLBAR" 500 450
read -r cx cy <<<"$(caption_of "$FRAME")"
read -r rl rt rr rb <<<"$(rect_of "$(rebar_line)")"
mouse_to "$cx" "$cy"
press
xdotool keydown ctrl
glide "$cx" "$cy" "$cx" $((rb - 4)) 10
glide "$cx" $((rb - 4)) $((cx + 60)) $((rb - 4)) 10
sleep 0.3
frame_count_is 1 || { xdotool keyup ctrl; fail "the frame docked with Ctrl held: $(bands)"; }
xdotool keyup ctrl
sleep "$INPUT_PAUSE"
mouse_to $((cx + 64)) $((rb - 4))
poll 5 frame_gone || fail "the frame did not dock once Ctrl went up: $(floating_frames)"
release
[ "$(band_children)" = "$ID_DIALOGBAR $ID_TOOLBAR" ] || fail "the toolbar did not dock at the end: $(bands)"

# The close boxes. The dialog bar's frame docks it back where it left (the front).
float_band "$ID_DIALOGBAR" 500 450
read -r l t r b <<<"$(rect_of "$FRAME")"
click_at $((r - 10)) "$(caption_of "$FRAME" | cut -d' ' -f2)"
poll 5 frame_gone || fail "the dialog bar's close box did not dock it: $(floating_frames)"
[ "$(band_children)" = "$ID_DIALOGBAR $ID_TOOLBAR" ] || fail "the dialog bar is not back at the front: $(bands)"

# The toolbar's hides it, frame and all; View > Toolbar brings both back.
float_band "$ID_TOOLBAR" 500 450
frame_hwnd=$(field hwnd "$FRAME")
read -r l t r b <<<"$(rect_of "$FRAME")"
click_at $((r - 10)) "$(caption_of "$FRAME" | cut -d' ' -f2)"
poll 5 frame_gone || fail "the toolbar's close box did not hide its frame: $(floating_frames)"
toolbar_visible_in "$frame_hwnd" && fail "the toolbar still shows"
[ "$(band_children)" = "$ID_DIALOGBAR" ] || fail "the toolbar went back into the rebar: $(bands)"
choose_menu "&View" "&Toolbar"
poll 5 frame_count_is 1 || fail "View > Toolbar did not show the toolbar's frame again: $(floating_frames)"
[ "$(field hwnd "$(floating_frames)")" = "$frame_hwnd" ] || fail "the toolbar came back in another frame"
poll 5 toolbar_visible_in "$frame_hwnd" || fail "the toolbar does not show"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
