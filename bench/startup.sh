#!/usr/bin/env bash
# Start-up benchmark on a private X server: the time from starting a program until its
# window is painted (the last drawing before a quiet period, reported by the X DAMAGE
# extension; see paint_wait.py), as medians of RUNS interleaved runs (default 20):
#   - the editor on a small resource file, beside a minimal toolkit program that opens
#     its display the editor's way, with no text and with one label;
#   - the editor on one 10 MB line of 5,000,000 bad floppy attributes, standard error
#     going to a file;
#   - the editor's peak resident memory once painted, on 10 lines, on 1,000,000 repeated
#     lines, on one 10 MB value and on the 10 MB line of 5,000,000 fields.
#   bench/startup.sh [BUILD_DIR]      (default: build; needs vimborc-editor and
#                                          fltk_window_baseline built there)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
if [ -z "${STARTUP_BENCH_UNDER_X:-}" ]; then
  STARTUP_BENCH_UNDER_X=1 exec "$root/scripts/xvfb-run.sh" "$0" "$build"
fi
for program in vimborc-editor fltk_window_baseline; do
  [ -x "$build/$program" ] || { echo "$0: build $build/$program first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/startup-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
runs=${RUNS:-20}
for case in sample plain hostile small repeated value; do mkdir "$work/$case"; done
cp "$root/tests/e2e/data/sample.vimborc" "$work/sample/.vimborc"
/usr/bin/python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
def write(case, text):
    with open(f"{work}/{case}/.vimborc", "w") as out:
        out.write(text)
write("hostile", "floppya: " + ",".join(["x"] * 5_000_000) + "\n")
write("small", "".join(f"megs: {16 + i}\n" for i in range(10)))
write("repeated", "".join(f"megs: {16 + i % 1000}\n" for i in range(1_000_000)))
write("value", "vgaromimage: " + "v" * (10 << 20) + "\n")
PY

wait_paint() {
  /usr/bin/python3 "$root/bench/paint_wait.py" "$@"
}
editor="$build/vimborc-editor"
baseline="$build/fltk_window_baseline"

echo "start-up until the window is painted, median of $runs interleaved runs"
wait_paint --runs "$runs" \
  --case "editor:$work/sample:$editor" \
  --case "plain:$work/plain:$baseline --plain-display" \
  --case "label:$work/plain:$baseline --plain-display --label" >"$work/startup"
awk '{ ms[$1] = $2; low[$1] = $3 } END {
  printf "  editor, the sample file                       %7.2f ms  (fastest %.2f)\n", ms["editor"], low["editor"]
  printf "  minimal window, the editor'"'"'s display set-up     %7.2f ms  (fastest %.2f)\n", ms["plain"], low["plain"]
  printf "  the same with one label (pays for fonts)      %7.2f ms  (fastest %.2f)\n", ms["label"], low["label"]
  printf "  ratio editor / minimal window                 %7.2f\n", ms["editor"] / ms["plain"]
  printf "  ratio editor / minimal window with a label    %7.2f\n", ms["editor"] / ms["label"]
}' "$work/startup"

hostile_runs=$(( runs < 5 ? runs : 5 ))
wait_paint --runs "$hostile_runs" --case "hostile:$work/hostile:$editor" >"$work/hostile.out"
awk -v runs="$hostile_runs" '{ printf "  editor, one 10 MB line of 5,000,000 bad attributes, messages to a file: %.0f ms (median of %d)\n", $2, runs }' "$work/hostile.out"

memory_runs=$(( runs < 5 ? runs : 5 ))
wait_paint --runs "$memory_runs" \
  --case "small:$work/small:$editor" \
  --case "repeated:$work/repeated:$editor" \
  --case "value:$work/value:$editor" \
  --case "hostile:$work/hostile:$editor" >"$work/memory"
echo "the editor's peak resident memory once painted (median of $memory_runs)"
awk '{ kb[$1] = $4 } END {
  printf "  10 lines                    %8d KB\n", kb["small"]
  printf "  1,000,000 repeated lines    %8d KB  (%+d KB)\n", kb["repeated"], kb["repeated"] - kb["small"]
  printf "  one 10 MB value             %8d KB  (%+d KB)\n", kb["value"], kb["value"] - kb["small"]
  printf "  one 10 MB line of fields    %8d KB  (%+d KB)\n", kb["hostile"], kb["hostile"] - kb["small"]
}' "$work/memory"
