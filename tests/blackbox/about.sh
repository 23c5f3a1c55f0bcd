#!/usr/bin/env bash
# The About box opens from Help > About and from the toolbar's last button;
# while it is up the main window takes no input; Escape, Enter and its OK
# button each close it and give the main window back.
source "$(dirname "$0")/common.bash"

ABOUT="About Morvane"

# about_opens: the box is up, modal, and says what it is.
about_opens() {
  local box tree
  box=$(probe wait "$ABOUT" 5000) || fail "the About box did not open"
  [ "$(field owner "$box")" = "$MAIN_HWND" ] || fail "the About box is not owned by the main window: $box"
  main=$(probe wait "$MAIN_TITLE" 1000)
  [ "$(field enabled "$main")" = 0 ] || fail "the main window is enabled under the About box"
  tree=$(probe tree "$ABOUT")
  grep -q 'title="Quindle Version 1.0"$' <<<"$tree" || fail "no version line in the About box: $tree"
  grep -q 'title="Copyright (C) 2025 Morvane"$' <<<"$tree" || fail "no copyright line in the About box"
  OK_BUTTON=$(grep ' class=Button .*title="OK"$' <<<"$tree") || fail "no OK button in the About box"
}

about_closes() {
  probe gone "$ABOUT" 5000 || fail "the About box did not close by $1"
  poll 5 main_enabled || fail "the main window stayed disabled after the About box closed by $1"
}

main_enabled() { [ "$(field enabled "$(probe wait "$MAIN_TITLE" 1000)")" = 1 ]; }

start_morvane

choose_menu '&Help' '&About Morvane...'
about_opens
key Escape
about_closes Escape

read -r x y <<<"$(center_of "$(probe buttons "$MAIN_TITLE" | grep ' command=57664 ')")"
click_at "$x" "$y"
about_opens
key Return
about_closes Enter

choose_menu '&Help' '&About Morvane...'
about_opens
read -r x y <<<"$(center_of "$OK_BUTTON")"
click_at "$x" "$y"
about_closes OK

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
