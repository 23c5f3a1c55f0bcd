#!/usr/bin/env bash
# View > Toolbar, carrying a check mark while the toolbar shows, hides the
# toolbar and shows it again: by mouse clicks on the menu, by the keyboard
# (Alt+V, T), and while the toolbar floats (its frame goes and comes back).
source "$(dirname "$0")/common.bash"

toolbar_item() { probe menu "$MAIN_TITLE" | grep -F 'text="&Toolbar"'; }
# The popup is up once its item has a place on the screen.
toolbar_item_shown() { toolbar_item | grep -q ' rect='; }
toolbar_item_gone() { ! toolbar_item_shown; }
toolbar_band() { bands | grep " id=$ID_TOOLBAR "; }
toolbar_window() { probe tree "$1" | grep " id=$ID_TOOLBAR "; }
toolbar_shown() { toolbar_band | grep -q ' hidden=0 ' && toolbar_window "$MAIN_TITLE" | grep -q ' visible=1 '; }
toolbar_hidden() { toolbar_band | grep -q ' hidden=1 ' && toolbar_window "$MAIN_TITLE" | grep -q ' visible=0 '; }

# open_view_menu CHECKED: opens View with a click and checks the mark.
open_view_menu() {
  read -r x y <<<"$(center_of "$(menu_item '&View')")"
  click_at "$x" "$y"
  poll 5 toolbar_item_shown || fail "the View menu did not open"
  [ "$(field checked "$(toolbar_item)")" = "$1" ] || fail "View > Toolbar should show checked=$1: $(toolbar_item)"
}

click_toolbar_item() {
  read -r x y <<<"$(center_of "$(toolbar_item)")"
  click_at "$x" "$y"
  poll 5 toolbar_item_gone || fail "the View menu did not close"
}

start_morvane
view_before=$(probe tree "$MAIN_TITLE" | grep ' id=59648 ')

open_view_menu 1
click_toolbar_item
poll 5 toolbar_hidden || fail "the toolbar did not hide: $(toolbar_band)"
[ "$(band_children)" = "$ID_TOOLBAR $ID_DIALOGBAR" ] || fail "the bands changed: $(bands)"

key alt+v
poll 5 toolbar_item_shown || fail "Alt+V did not open the View menu"
[ "$(field checked "$(toolbar_item)")" = 0 ] || fail "View > Toolbar is checked with the toolbar hidden"
key t
poll 5 toolbar_shown || fail "the toolbar did not come back: $(toolbar_band)"
[ "$(probe tree "$MAIN_TITLE" | grep ' id=59648 ')" = "$view_before" ] || fail "the view did not get its place back"

# Floating, the toolbar hides with its frame.
float_band "$ID_TOOLBAR" 500 400
frame=$(field hwnd "$FRAME")
open_view_menu 1
click_toolbar_item
poll 5 frame_count_is 0 || fail "the floating toolbar's frame did not hide: $(floating_frames)"
open_view_menu 0
click_toolbar_item
poll 5 frame_count_is 1 || fail "the floating toolbar's frame did not come back"
[ "$(field hwnd "$(floating_frames)")" = "$frame" ] || fail "another frame came back: $(floating_frames)"
toolbar_window "@$frame" | grep -q ' visible=1 ' || fail "the toolbar is not shown in its frame"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
