#!/usr/bin/env bash
# Started as a user starts it, the program shows its main window "Quindles":
# the four menus with their items, a rebar at the top holding the toolbar and
# the dialog bar as two bands, the toolbar's buttons enabled only for what the
# program can do, and the view filling the rest of the window.
source "$(dirname "$0")/common.bash"

start_morvane
main=$(probe wait "$MAIN_TITLE" 1000)
[ "$(field enabled "$main")" = 1 ] || fail "the main window is disabled: $main"

# The menu as the user reads it (tabs shown as \x09).
expected_menu='&File
E&xit
&Edit
&Undo\x09Ctrl+Z

Cu&t\x09Ctrl+X
&Copy\x09Ctrl+C
&Paste\x09Ctrl+V
&View
&Toolbar
&Help
&About Morvane...'
menu=$(probe menu "$MAIN_TITLE")
echo "$menu"
texts=$(sed 's/.* text="\(.*\)"$/\1/' <<<"$menu")
[ "$texts" = "$expected_menu" ] || fail "menu texts differ: $texts"
# The four menus sit side by side on the menu bar, above the client area.
IFS=, read -r _ client_top _ _ <<<"$(field client "$main")"
prev_right=-1
while read -r line; do
  read -r l t r b <<<"$(rect_of "$line")"
  (( l >= prev_right && r > l && b <= client_top )) || fail "menu bar item out of place: $line"
  prev_right=$r
done < <(grep -E '^menu=[0-9]+ ' <<<"$menu")

tree=$(probe tree "$MAIN_TITLE")
rebar=$(grep ' class=ReBarWindow32 ' <<<"$tree") || fail "no rebar: $tree"
[ "$(field depth "$rebar")" = 1 ] || fail "the rebar is not the main window's child: $rebar"
[ "$(field bands "$rebar")" = 2 ] || fail "the rebar does not hold two bands: $rebar"
[ "$(band_children)" = "$ID_TOOLBAR $ID_DIALOGBAR" ] || fail "bands are not toolbar, dialog bar: $(bands)"
# The rebar spans the top of the client area; the view fills the rest.
read -r cl ct cr cb <<<"$(field client "$main" | tr , ' ')"
read -r rl rt rr rb <<<"$(rect_of "$rebar")"
(( rl == cl && rt == ct && rr == cr && rb > rt )) || fail "rebar $rl,$rt,$rr,$rb not at the top of $cl,$ct,$cr,$cb"
view=$(grep ' id=59648 ' <<<"$tree") || fail "no view (AFX_IDW_PANE_FIRST)"
[ "$(rect_of "$view")" = "$cl $rb $cr $cb" ] || fail "the view does not fill the rest: $view"
grep -q 'class=Static .*title="This application demonstrates Quindle bands."$' <<<"$tree" \
  || fail "the dialog bar's line of text is missing"

# Five pictures: Cut, Copy, Paste, Print off; About on.
buttons=$(probe buttons "$MAIN_TITLE")
echo "$buttons"
states=$(sed 's/.* command=\([0-9]*\) separator=\([01]\) enabled=\([01]\).*/\1:\2:\3/' <<<"$buttons" | tr '\n' ' ')
[ "$states" = "57635:0:0 57634:0:0 57637:0:0 0:1:0 57607:0:0 0:1:0 57664:0:1 " ] \
  || fail "toolbar buttons (command:separator:enabled): $states"

probe close "$MAIN_TITLE" >/dev/null
expect_exit 0
