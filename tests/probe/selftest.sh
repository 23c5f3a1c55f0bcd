#!/usr/bin/env bash
# Checks the test bed itself: the Wine prefix's settings and fonts, and that
# the probe finds, describes and closes a known window (its own fixture: a
# frame holding a rebar with two bands) and sees it go.
set -euo pipefail
source "${MORVANE_ROOT:-$(dirname "$0")/../..}/tools/blackbox.sh"

# On the plain desktop the X11 driver draws captions and places windows
# itself; under a window manager (MORVANE_WM) the prefix has Wine's defaults,
# which hand the windows to the window manager that runs.
for value in Decorated Managed; do
  out=$(wine reg query 'HKCU\Software\Wine\X11 Driver' /v "$value" 2>/dev/null | tr -d '\r' || true)
  if [ -z "${MORVANE_WM:-}" ]; then
    grep -Eq "^\s*$value\s+REG_SZ\s+N\s*$" <<<"$out" || fail "X11 Driver $value is not N: $out"
  else
    grep -Eq "^\s*$value\s" <<<"$out" && fail "X11 Driver $value is set under a window manager: $out"
  fi
done
if [ -n "${MORVANE_WM:-}" ]; then
  morvane_wm_running || fail "no window manager runs on $DISPLAY"
fi

# The lane's desktop process (explorer.exe) lives as long as the lane and holds
# no program's output: ctest waits until a test's output closes. Wine ends a
# desktop's process a second after the last program on it ends, and the next
# program starts it again, handing it its own error output.
lane_desktops() {
  local pid
  for pid in $(pgrep -f 'explorer\.exe /desktop'); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
    fi
  done
}
if [ "${MORVANE_UNDER_CTEST:-}" = 1 ]; then
  sleep 3 # longer than a desktop that no program uses lives
  probe gone "morvane: no such window" 0 2>&1 | cat
  desktops=$(lane_desktops)
  [ -n "$desktops" ] || fail "the lane's desktop ended after a pause: the next program starts it again, with its output"
  for pid in $desktops; do
    output=$(readlink "/proc/$pid/fd/2")
    [ "$output" = /dev/null ] || fail "the lane's desktop $pid holds the output of a program ($output)"
  done
fi

# A crash ends the program at once with a failure status and Wine's line about
# it (ctest fails a test whose output has one), however many crash at once: no
# dialog waiting for a click, no debugger that ends a crashed program now and
# then with status 0.
crash_once() {
  local out rc=0
  out=$(probe crash 2>&1) || rc=$?
  grep -q "wine: Unhandled page fault" <<<"$out" && echo "status $rc, reported" || echo "status $rc, not reported"
}
start=$SECONDS
for round in 1 2; do
  crashes=$(for i in $(seq 16); do crash_once & done; wait)
  ! grep -q "status 0," <<<"$crashes" || fail "a crashing program reported success: $(sort <<<"$crashes" | uniq -c)"
  ! grep -q "not reported" <<<"$crashes" || fail "a crash went unreported: $(sort <<<"$crashes" | uniq -c)"
done
(( SECONDS - start < 30 )) || fail "32 crashing programs took $((SECONDS - start)) s to end"

# Caption glyphs need Marlett; dialogs ask for MS Sans Serif.
probe fonts Marlett "MS Sans Serif" || fail "fonts missing"
if probe fonts "No Such Font Family" >/dev/null; then
  fail "probe fonts reports a family that does not exist"
fi

title="Probe Fixture \"quoted\""
if probe wait "$title" 200 2>/dev/null; then
  fail "a fixture window exists before the fixture started"
fi

start_exe "$PROBE_EXE" fixture "$title"
fixture=$BB_PID
line=$(probe wait "$title" 20000) || fail "fixture window did not appear"
[ "$(field visible "$line")" = 1 ] || fail "wait returned an invisible window: $line"
[ "$(field depth "$line")" = 0 ] || fail "top-level window not at depth 0: $line"
grep -q 'title="Probe Fixture \\"quoted\\""$' <<<"$line" || fail "title not quoted as expected: $line"

tree=$(probe tree "$title")
echo "$tree"
[ "$(head -n1 <<<"$tree")" = "$line" ] || fail "tree does not start with the window itself"
rebar=$(grep ' class=ReBarWindow32 ' <<<"$tree") || fail "no rebar in the tree"
[ "$(field bands "$rebar")" = 2 ] || fail "rebar does not report 2 bands: $rebar"
[ "$(field depth "$rebar")" = 1 ] || fail "rebar is not a direct child: $rebar"
[ "$(field parent "$rebar")" = "$(field hwnd "$line")" ] || fail "rebar's parent is not the frame"
[ "$(grep -c ' depth=2 ' <<<"$tree")" = 2 ] || fail "expected the two band children at depth 2"

# The rebar's window lies inside the frame's client area, in screen coordinates.
IFS=, read -r cl ct cr cb <<<"$(field client "$line")"
IFS=, read -r rl rt rr rb <<<"$(field rect "$rebar")"
(( rl >= cl && rt >= ct && rr <= cr && rb <= cb && rr > rl && rb > rt )) \
  || fail "rebar rect $rl,$rt,$rr,$rb not inside frame client $cl,$ct,$cr,$cb"
# With Wine drawing the frame, the window rect includes a caption above the client area.
IFS=, read -r wl wt wr wb <<<"$(field rect "$line")"
(( ct - wt >= 15 )) || fail "no caption above the client area: window top $wt, client top $ct"

# Under a window manager the fixture is managed: the window manager frames it
# and says how far its frame reaches around it.
if [ -n "${MORVANE_WM:-}" ]; then
  xid=$(xwininfo -root -tree | grep -F '"Probe Fixture ' | grep -F '("probe.exe"' | awk '{print $1}' | head -n1)
  [ -n "$xid" ] || fail "no X window for the fixture: $(xwininfo -root -tree | grep -F Probe)"
  extents=$(xprop -id "$xid" _NET_FRAME_EXTENTS)
  grep -Eq '= [0-9]+, [0-9]+, [1-9][0-9]*, [0-9]+$' <<<"$extents" \
    || fail "the window manager gives the fixture no title bar: $extents"
fi

tops=$(probe toplevels "$title")
[ "$(wc -l <<<"$tops")" = 1 ] || fail "fixture should have one top-level window: $tops"
[ "$(field hwnd "$tops")" = "$(field hwnd "$line")" ] || fail "toplevels lists another window"

# What only the fixture's own process can read, read through the hook
# (a separator counts as grayed).
menu=$(probe menu "$title") || fail "menu failed"
echo "$menu"
expected='menu=0 id=0 separator=0 grayed=0 checked=0 text="&Probe"
menu=0.0 id=21 separator=0 grayed=0 checked=1 text="&Checked"
menu=0.1 id=0 separator=1 grayed=1 checked=0 text=""
menu=0.2 id=22 separator=0 grayed=1 checked=0 text="&Grayed"'
[ "$(sed 's/ rect=[-0-9,]*//' <<<"$menu")" = "$expected" ] || fail "menu report differs"
grep -q '^menu=0 .* rect=' <<<"$menu" || fail "the menu bar item has no rect"
grep -q '^menu=0\.0 .* rect=' <<<"$menu" && fail "a closed popup's item has a rect"

bands=$(probe bands "$title") || fail "bands failed"
echo "$bands"
[ "$(sed 's/.* id=\([0-9]*\) hidden=\([01]\).*/\1:\2/' <<<"$bands" | tr '\n' ' ')" = "2:0 3:0 " ] \
  || fail "bands should hold children 2 and 3, shown: $bands"
# Band 0 lies at the rebar's left, band 1 right of it, both inside the rebar.
IFS=, read -r b0l b0t b0r b0b <<<"$(field rect "$(sed -n 1p <<<"$bands")")"
IFS=, read -r b1l b1t b1r b1b <<<"$(field rect "$(sed -n 2p <<<"$bands")")"
(( b0l >= rl && b0r <= b1l && b1r <= rr && b0t >= rt && b1b <= rb )) \
  || fail "band rects $b0l,$b0t,$b0r,$b0b and $b1l,$b1t,$b1r,$b1b not in order inside the rebar"

buttons=$(probe buttons "$title") || fail "buttons failed"
echo "$buttons"
[ "$(sed 's/.* command=\([0-9]*\) separator=\([01]\) enabled=\([01]\).*/\1:\2:\3/' <<<"$buttons" | tr '\n' ' ')" \
    = "11:0:1 0:1:0 12:0:0 " ] || fail "buttons (command:separator:enabled) differ: $buttons"

# A window given by its handle.
[ "$(probe wait "@$(field hwnd "$line")" 1000)" = "$(probe wait "$title" 1000)" ] \
  || fail "the fixture is not found by its handle"

probe close "$title" || fail "close failed"
probe gone "$title" 10000 || fail "window still there after close"
rc=0
wait_exit "$fixture" 10 || rc=$?
[ "$rc" = 0 ] || fail "fixture exited with status $rc"

if probe close "$title" 2>/dev/null; then
  fail "close succeeded on a window that is gone"
fi

# A program that ends with the button down leaves Wine's record of it down,
# though the X server lets go of it: letgo puts it back up, which every test's
# lane does before the test.
[ "$(probe letgo)" = letgo=none ] || fail "the button was down before the press"
start_exe "$PROBE_EXE" fixture "$title"
fixture=$BB_PID
line=$(probe wait "$title" 20000) || fail "fixture window did not appear"
# The press is on the fixture's push button, which takes the capture once the
# fixture has the press.
button=$(probe tree "$title" | grep ' class=Button ') || fail "no button in the fixture"
IFS=, read -r bl bt br bb <<<"$(field rect "$button")"
xdotool mousemove $(((bl + br) / 2)) $(((bt + bb) / 2)) mousedown 1
for ((i = 0; i < 100; i++)); do
  [ "$(probe capture "$title")" = capture=none ] || break
  sleep 0.1
done
[ "$(field hwnd "$(probe capture "$title")")" = "$(field hwnd "$button")" ] || fail "the press never reached the fixture's button"
kill -KILL "$fixture"
wait_exit "$fixture" 10 || true
xdotool mouseup 1
sleep 0.3
[ "$(probe letgo)" = letgo=left ] || fail "Wine let go of the button of an ended program: letgo found it up"
[ "$(probe letgo)" = letgo=none ] || fail "letgo left the button down"
echo "probe self-test passed"
