#!/usr/bin/env bash
# Keys typed faster than a loaded machine lets the window follow: the editor on the sample
# file, pinned to one CPU shared with two busy loops and run at nice 19; a second after
# its window shows, Ctrl+Tab z z typed with 20 ms between keys, then Return. Prints in how
# many runs the file written says "log: zz" (the keys went into the page Ctrl+Tab showed,
# replacing its first field) and what the others wrote instead.
#   bench/type_ahead.sh [BUILD_DIR]      (default: build; RUNS runs, default 20)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
if [ -z "${TYPE_AHEAD_UNDER_X:-}" ]; then
  TYPE_AHEAD_UNDER_X=1 exec "$root/scripts/xvfb-run.sh" "$0" "$build"
fi
editor="$build/vimborc-editor"
[ -x "$editor" ] || { echo "$0: build $editor first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/type-ahead.XXXXXX")
cpu=$(($(nproc) - 1))
busy=()
cleanup() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
for _ in 1 2; do
  taskset -c "$cpu" sh -c 'while :; do :; done' &
  busy+=($!)
done

runs=${RUNS:-20}
good=0
for run in $(seq "$runs"); do
  mkdir -p "$work/$run/home"
  cp "$root/tests/e2e/data/sample.vimborc" "$work/$run/home/.vimborc"
  HOME="$work/$run/home" VIMBORC_OUTPUT="$work/$run/out" \
    taskset -c "$cpu" nice -n 19 "$editor" 2>/dev/null &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^\.vimborc editor$' | head -1)
  xdotool windowfocus --sync "$window"
  sleep 1
  xdotool key --delay 20 ctrl+Tab z z
  xdotool key Return
  timeout 60 tail --pid="$pid" -f /dev/null || kill "$pid"
  line=$(grep '^log:' "$work/$run/out" 2>/dev/null || echo "(nothing written)")
  if [ "$line" = "log: zz" ]; then good=$((good + 1)); else echo "run $run: $line"; fi
done
echo "log: zz in $good of $runs runs (nice 19, CPU $cpu shared with two busy loops)"
