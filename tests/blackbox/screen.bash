# Sourced after common.bash by the stories about what the screen shows; every
# "is above", "is drawn active" and "can be seen" is read from the X server
# (the host tool $XSCREEN), never from Wine's own z-order. Gives:
#   xid_of HWND              the X window that shows that top-level window
#   above_on_screen UP DOWN  the X server stacks window UP above window DOWN
#                            (window handles), both mapped
#   above_main_on_screen HWND  above the main window
#   caption_colour HWND      the colour (RRGGBB) of the screen a few pixels
#                            into that window's caption
#   captions_agree HWND...   the captions of those windows show one colour
#                            (under a window manager, the main window's aside)
#   caption_moves HWND       a real press on that frame's caption and a drag
#                            move the frame with the cursor, as only a frame
#                            that the user can see and reach does

: "${XSCREEN:=$MORVANE_BUILD/bin/xscreen}"

window_line() { probe tree "@$1" | head -n1; }

xid_of() { field xid "$(window_line "$1")"; }

above_on_screen() {
  local up down
  up=$(xid_of "$1") down=$(xid_of "$2")
  [ -n "$up" ] && [ -n "$down" ] || return 1
  "$XSCREEN" stack | awk -v up="$up" -v down="$down" '
    $2 == "mapped=1" && $1 == up { u = NR }
    $2 == "mapped=1" && $1 == down { d = NR }
    END { exit !(u && d && u > d) }'
}

above_main_on_screen() { above_on_screen "$1" "$MAIN_HWND"; }

# The X server's stacking of the program's windows, top first, for messages.
stacking_now() {
  local line hwnd xid names=""
  declare -A name_of=()
  while read -r line; do
    hwnd=$(field hwnd "$line")
    xid=$(field xid "$line")
    [ -n "$xid" ] && name_of[$xid]=$hwnd
  done < <(probe toplevels "$MAIN_TITLE")
  while read -r xid _; do
    [ -n "${name_of[$xid]:-}" ] && names="${name_of[$xid]} $names"
  done < <("$XSCREEN" stack | grep ' mapped=1 ')
  echo "X server, top first: ${names% } (main $MAIN_HWND)"
}

caption_colour() {
  local l t r b
  read -r l t r b <<<"$(rect_of "$(window_line "$1")")"
  "$XSCREEN" pixels $((l + 5)) $((t + 5)) | head -n1
}

captions_agree() {
  local first hwnd colour
  # Under a window manager the main window's title bar is the window manager's,
  # drawn in colours of its own: the captions compared are the program's.
  if [ -n "${MORVANE_WM:-}" ] && [ "$1" = "${MAIN_HWND:-}" ]; then
    shift
  fi
  first=$(caption_colour "$1")
  for hwnd in "$@"; do
    colour=$(caption_colour "$hwnd")
    [ "$colour" = "$first" ] || return 1
  done
}

caption_moves() {
  local hwnd=$1 line x y l t r b
  line=$(window_line "$hwnd")
  read -r x y <<<"$(caption_of "$line")"
  read -r l t r b <<<"$(rect_of "$line")"
  mouse_to "$x" "$y"
  press
  glide "$x" "$y" $((x + 40)) $((y + 30)) 10
  release
  poll 3 rect_starts "$hwnd" $((l + 40)) $((t + 30)) \
    || fail "a press on the caption of $hwnd at ($x, $y) did not move it: $(window_line "$hwnd"); $(stacking_now)"
}

rect_starts() { [ "$(rect_of "$(window_line "$1")" | cut -d' ' -f1,2)" = "$2 $3" ]; }
