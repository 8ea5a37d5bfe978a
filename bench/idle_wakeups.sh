#!/usr/bin/env bash
# How often the idle editor wakes up: its threads' context switches over a quiet span,
# first with only the window shown, then with the about alert open, then with a menu
# field's menu and the window's context menu open, each running a loop of its own.
#   bench/idle_wakeups.sh [BUILD_DIR] [SECONDS]     (defaults: build, 10)
# Runs under a private X server, in a private D-Bus session when dbus-run-session is there
# (so that the accessibility bridge runs, served inside every loop, as on a desktop);
# prints the switches of every thread in each span.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
seconds=${2:-10}
if [ -z "${IDLE_UNDER_X:-}" ]; then
  if command -v dbus-run-session >/dev/null; then
    IDLE_UNDER_X=1 exec "$root/tests/e2e/private-session.sh" "$0" "$build" "$seconds"
  fi
  IDLE_UNDER_X=1 exec "$root/scripts/xvfb-run.sh" "$0" "$build" "$seconds"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/idle.XXXXXX")
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/home"
(cd "$work" && HOME="$work/home" VIMBORC_OUTPUT="$work/out" exec "$build/vimborc-editor") \
  2>/dev/null &
pid=$!
window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name '^\.vimborc editor$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "$0: the editor's window did not appear" >&2; exit 1; }

# The sum of voluntary and involuntary switches of each thread: "tid name count".
switches() {
  for task in /proc/"$pid"/task/*; do
    awk -v tid="${task##*/}" -v name="$(cat "$task/comm")" \
      '/ctxt_switches/ { n += $2 } END { print tid, name, n }' "$task/status"
  done
}

span() {
  sleep 1  # let drawing and focus settle
  switches >"$work/before"
  sleep "$seconds"
  switches >"$work/after"
  echo "$1: context switches in ${seconds} s, per thread"
  join "$work/before" "$work/after" | awk '{ printf "  thread %s (%s): %d\n", $1, $2, $5 - $3 }'
  # A thread started or ended during the span shows in one list only.
  join -v1 -v2 "$work/before" "$work/after" | awk '{ printf "  thread %s: started or ended\n", $1 }'
}

xdotool windowfocus --sync "$window"
span "idle, window shown"
xdotool key F1
span "idle, about alert open"
xdotool key Escape
sleep 0.5
xdotool windowfocus --sync "$window" key Tab Tab space  # Drive A Type's menu
span "idle, a menu field's menu open"
xdotool key Escape shift+F10
span "idle, the context menu open"
xdotool key Escape
sleep 0.5
xdotool windowfocus --sync "$window" key Escape
wait "$pid" || true
pid=""
