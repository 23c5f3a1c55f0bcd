#!/usr/bin/env bash
# Copied under another file name the program is the same program: its window,
# its About box and its menu still say Quindles and Morvane, and it ends as
# before. (Its application name, taken from its resources, appears nowhere
# else on the screen: it shows no message boxes and writes no settings.)
source "$(dirname "$0")/common.bash"

copy_dir="$MORVANE_BUILD/blackbox-renamed"
rm -rf "$copy_dir"
mkdir -p "$copy_dir"
cp "$MORVANE_EXE" "$copy_dir/Renamed.exe"

start_morvane "$copy_dir/Renamed.exe"
menu_item '&About Morvane...' >/dev/null
choose_menu '&Help' '&About Morvane...'
probe wait "About Morvane" 5000 >/dev/null || fail "the About box of the renamed copy is not \"About Morvane\""
key Escape
probe gone "About Morvane" 5000 || fail "the About box did not close"
choose_menu '&File' 'E&xit'
expect_exit 0
rm -rf "$copy_dir"
