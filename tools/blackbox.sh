# Sourced by black-box test scripts (tests/blackbox/*.sh, tests/probe/selftest.sh):
#   source "$MORVANE_ROOT/tools/blackbox.sh"
# Joins the lane ctest gave the test or the Wine session of tools/test, or
# makes one (prefix, display, wineserver) that ends with the script; see
# morvane_test_session in tools/lib.sh.
# Gives:
#   probe ARGS...         run probe.exe (see tests/probe/probe.cpp)
#   start_exe EXE ARGS... start a Windows program in the background; its
#                         process id is in $BB_PID; ended at exit if still up
#   wait_exit PID SECS    wait for it to end; its status is returned
#   field NAME LINE       the value of NAME=... in a probe line
#   fail MESSAGE          print it and end the test with failure

MORVANE_SCRIPT=${MORVANE_SCRIPT:-blackbox}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
morvane_test_session

: "${PROBE_EXE:=$MORVANE_BUILD/bin/probe.exe}"
: "${MORVANE_EXE:=$MORVANE_BUILD/bin/Morvane.exe}"

BB_PIDS=()
bb_cleanup() {
  local rc=$? pid
  for pid in "${BB_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait_exit "$pid" 3 >/dev/null 2>&1 || true
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  morvane_cleanup
  return $rc
}
trap bb_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

probe() { wine "$PROBE_EXE" "$@"; }

start_exe() {
  # The loader itself in the background, not a shell around it, so that $! is the
  # program's own process and ending it ends the program.
  local MORVANE_WINE_START
  morvane_wine_start
  "${MORVANE_WINE_START[@]}" "$@" &
  BB_PID=$!
  BB_PIDS+=("$BB_PID")
}

wait_exit() {
  local pid=$1 secs=$2 i
  for ((i = 0; i < secs * 10; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && return 124
  local rc=0
  wait "$pid" || rc=$?
  return $rc
}

field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p" <<<"$2" | head -n1; }
