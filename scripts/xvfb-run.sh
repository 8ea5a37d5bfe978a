#!/usr/bin/env bash
# Runs a command under a private X server and returns its exit status.
#   scripts/xvfb-run.sh COMMAND [ARG...]
# Xvfb picks a free display number itself and reports it through -displayfd once it
# accepts connections; DISPLAY is exported for the command, and the server is stopped
# afterwards whatever happens. No window manager runs: windows get no keyboard focus by
# themselves. XVFB_SCREEN overrides the screen's geometry (default 1024x768x24).
# XVFB_WM=openbox runs that window manager on the server first, until it manages the screen.
set -u

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARG...]" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-run.XXXXXX") || exit 1
server=""
manager=""
# A child that has exited stays a zombie until it is waited for, so its number cannot be
# taken by another process meanwhile.
running() {
  local state
  state=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null) || return 1
  [ "${state:0:1}" != Z ]
}
# The X server can miss a termination signal that arrives just before it goes to sleep,
# and would then sleep for minutes: the signal is sent again until it is gone, and after
# five seconds the server is killed.
stop() {
  local pid=$1 tries
  for tries in $(seq 50); do
    running "$pid" || break
    [ $((tries % 5)) -eq 1 ] && kill "$pid" 2>/dev/null
    sleep 0.1
  done
  running "$pid" && kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
cleanup() {
  [ -n "$manager" ] && stop "$manager"
  [ -n "$server" ] && stop "$server"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The server writes its display number into the pipe; reading it waits until it is ready.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset \
  3>"$work/display" >"$work/log" 2>&1 &
server=$!
number=""
read -r -t 20 number <"$work/display"
if [ -z "$number" ]; then
  echo "$0: Xvfb did not start:" >&2
  cat "$work/log" >&2
  exit 1
fi

export DISPLAY=":$number"
if [ -n "${XVFB_WM:-}" ]; then
  "$XVFB_WM" --sm-disable >"$work/wm.log" 2>&1 &
  manager=$!
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || {
    echo "$0: $XVFB_WM did not start:" >&2
    cat "$work/wm.log" >&2
    exit 1
  }
fi
"$@"
