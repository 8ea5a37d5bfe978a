#!/usr/bin/env bash
# Whether any close request is lost: starts the editor RUNS times (default 300) while every
# core is kept busy, sends each window the window manager's delete request at a random
# moment after it appears (0 to 500 ms), and counts the runs that do not end by themselves
# within 20 s.
#   bench/close_requests.sh [BUILD_DIR] [RUNS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
runs=${2:-300}
if [ -z "${CLOSE_UNDER_X:-}" ]; then
  CLOSE_UNDER_X=1 exec "$root/scripts/xvfb-run.sh" "$0" "$build" "$runs"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/close.XXXXXX")
load=()
pid=""
cleanup() {
  for busy in "${load[@]}"; do kill "$busy" 2>/dev/null; done
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/home"
for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  load+=($!)
done

lost=0
for run in $(seq "$runs"); do
  (cd "$work" && HOME="$work/home" VIMBORC_OUTPUT="$work/out" exec "$build/vimborc-editor") \
    2>/dev/null &
  pid=$!
  window=""
  for _ in $(seq 400); do
    window=$(xdotool search --onlyvisible --name '^\.vimborc editor$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.05
  done
  sleep "0.$(printf '%03d' $((RANDOM % 500)))"
  /usr/bin/python3 "$root/tests/fltk/wm_delete.py" "$window" 2>/dev/null || true
  ended=""
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || { ended=1; break; }
    sleep 0.1
  done
  if [ -z "$ended" ]; then
    lost=$((lost + 1))
    echo "run $run: still running 20 s after its close request" >&2
    kill -9 "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null || true
  pid=""
done
echo "close requests: $runs sent under load ($(nproc) busy loops), $lost lost"
