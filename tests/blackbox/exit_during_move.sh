#!/usr/bin/env bash
# Closed from outside while the user drags the main window by its caption (the
# system's own move loop runs, and takes the quit message), the program still
# ends, with status 0.
source "$(dirname "$0")/common.bash"

start_morvane
main=$(probe wait "$MAIN_TITLE" 1000)
read -r l t r b <<<"$(rect_of "$main")"
x=$(((l + r) / 2)) y=$((t + 6))
mouse_to "$x" "$y"
press
glide "$x" "$y" $((x + 40)) $((y + 30)) 10
probe close "$MAIN_TITLE" >/dev/null
probe gone "$MAIN_TITLE" 5000 || fail "the main window did not close during its move"
release
expect_exit 0 10
