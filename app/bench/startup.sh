#!/usr/bin/env bash
# Start-up benchmark: the time from starting the editor until its window is mapped, beside
# the same time for a toolkit program that only opens one window, each the median of RUNS
# runs (default 20) on a private X server.
#   app/bench/startup.sh [BUILD_DIR]      (default: build; needs vimborc-editor and
#                                          fltk_window_baseline built there)
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
if [ -z "${STARTUP_BENCH_UNDER_X:-}" ]; then
  STARTUP_BENCH_UNDER_X=1 exec "$root/scripts/xvfb-run.sh" "$0" "$build"
fi
for program in vimborc-editor fltk_window_baseline; do
  [ -x "$build/$program" ] || { echo "$0: build $build/$program first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/startup-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/cwd"
cp "$root/tests/e2e/data/sample.vimborc" "$work/home/.vimborc"
runs=${RUNS:-20}

# Median milliseconds until a window of that name is mapped; one untimed run first fills
# the caches (fonts, shared libraries) the same way for both programs.
median() {
  local name=$1
  shift
  (cd "$work/cwd" && HOME="$work/home" VIMBORC_OUTPUT="$work/unused" \
    /usr/bin/python3 "$root/app/bench/map_wait.py" --runs 1 --name "$name" -- "$@" >/dev/null &&
    HOME="$work/home" VIMBORC_OUTPUT="$work/unused" \
    /usr/bin/python3 "$root/app/bench/map_wait.py" --runs "$runs" --name "$name" -- "$@")
}

editor=$(median ".vimborc editor" "$build/vimborc-editor")
baseline=$(median "baseline window" "$build/fltk_window_baseline")
plain=$(median "baseline window" "$build/fltk_window_baseline" --plain-display)
echo "editor window mapped after                   $editor ms (median of $runs)"
echo "baseline window mapped after                 $baseline ms"
echo "baseline with the editor's display set-up    $plain ms"
awk -v e="$editor" -v b="$baseline" -v p="$plain" 'BEGIN {
  printf "ratio editor/baseline                        %.2f\n", e / b
  printf "ratio editor/baseline with its display set-up %.2f\n", e / p
}'
