#!/usr/bin/env bash
# Checks the test bed itself: the Wine prefix's settings and fonts, and that
# the probe finds, describes and closes a known window (its own fixture: a
# frame holding a rebar with two bands) and sees it go.
set -euo pipefail
source "${MORVANE_ROOT:-$(dirname "$0")/../..}/tools/blackbox.sh"

# The X11 driver draws captions and places windows itself.
for value in Decorated Managed; do
  out=$(wine reg query 'HKCU\Software\Wine\X11 Driver' /v "$value" | tr -d '\r')
  grep -Eq "^\s*$value\s+REG_SZ\s+N\s*$" <<<"$out" || fail "X11 Driver $value is not N: $out"
done

# A crash ends the program at once with a failure status (no crash dialog
# waiting for a click until the test times out).
start=$SECONDS
if probe crash >/dev/null 2>&1; then
  fail "a crashing program reported success"
fi
(( SECONDS - start < 30 )) || fail "a crashing program took $((SECONDS - start)) s to end"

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

tops=$(probe toplevels "$title")
[ "$(wc -l <<<"$tops")" = 1 ] || fail "fixture should have one top-level window: $tops"
[ "$(field hwnd "$tops")" = "$(field hwnd "$line")" ] || fail "toplevels lists another window"

probe close "$title" || fail "close failed"
probe gone "$title" 10000 || fail "window still there after close"
rc=0
wait_exit "$fixture" 10 || rc=$?
[ "$rc" = 0 ] || fail "fixture exited with status $rc"

if probe close "$title" 2>/dev/null; then
  fail "close succeeded on a window that is gone"
fi
echo "probe self-test passed"
