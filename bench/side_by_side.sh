#!/usr/bin/env bash
# The editor beside the programs a user would pick instead, each comparison interleaved in
# one run (medians of RUNS runs, default 20), with the targets it is held to:
#   - the painted window (no accessibility bus; and with a session bus whose accessibility
#     bus and registry are running) vs a minimal toolkit program, on a private X server;
#   - text mode's first full screen vs dialog's form and whiptail's checklist, in a
#     pseudo-terminal of 80 x 24, and the libraries text mode maps;
#   - exec to exit without a display and without a terminal;
#   - the peak resident memory (VmHWM) of each;
#   - a save that keeps 1,000,000 lines of the file read vs a small C program writing the
#     same bytes, and vs a save of a 10-line file.
#   bench/side_by_side.sh [BUILD_DIR]      (default: build)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")
if [ -z "${SIDE_BY_SIDE_UNDER_X:-}" ]; then
  # The session bus's own notes (its activations) are not figures.
  SIDE_BY_SIDE_UNDER_X=1 exec dbus-run-session -- "$root/scripts/xvfb-run.sh" "$0" "$build" \
    2> >(grep -v -e '^dbus-daemon' -e '^SpiRegistry' >&2)
fi
for program in vimborc-editor fltk_window_baseline bench/save_bench bench/write_same; do
  [ -x "$build/$program" ] || { echo "$0: build $build/$program first" >&2; exit 1; }
done
for program in dialog whiptail; do
  command -v $program >/dev/null || { echo "$0: $program is not installed" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/side-by-side.XXXXXX")
trap 'rm -rf "$work"' EXIT
runs=${RUNS:-20}
editor="$build/vimborc-editor"
baseline="$build/fltk_window_baseline"
# A resource file whose paths all name files the emulator could use, so that no path's mark
# is drawn after the first screen (the checks run off the window's thread, and a mark comes
# a few milliseconds later): the pages as a user with a working set-up first sees them.
mkdir "$work/sample"
(cd "$work/sample" && truncate -s 1474560 a.img && truncate -s 737280 b.img &&
 truncate -s 32117760 c.img && truncate -s 1000000 cd.iso && truncate -s 65536 bios.bin &&
 truncate -s 32768 vgabios.bin)
cat >"$work/sample/.vimborc" <<'RC'
megs: 32
floppya: 1_44=a.img, status=inserted
floppyb: 720k=b.img, status=ejected
diskc: file=c.img, cyl=615, heads=6, spt=17
cdromd: dev=cd.iso, status=inserted
boot: c
log: emu.log
ips: 1000000
vga_update_interval: 300000
keyboard_serial_delay: 250
floppy_command_delay: 500
romimage: file=bios.bin, address=0xf0000
vgaromimage: vgabios.bin
RC
bus=$DBUS_SESSION_BUS_ADDRESS

# Prints "a / b" of two figures, and whether it meets `most`.
ratio() {
  awk -v a="$1" -v b="$2" -v most="$3" 'BEGIN {
    r = a / b; printf "%.2f (target <= %s: %s)", r, most, r <= most ? "met" : "NOT MET" }'
}
within() {
  awk -v a="$1" -v most="$2" -v unit="$3" 'BEGIN {
    printf "%+.2f %s (target <= %s: %s)", a, unit, most, a <= most ? "met" : "NOT MET" }'
}
field() { awk -v n="$1" -v f="$2" '$1 == n { print $f }' "$3"; }

echo "== the painted window, median of $runs interleaved runs (ms, VmHWM KB)"
/usr/bin/python3 "$root/bench/paint_wait.py" --runs "$runs" \
  --case "editor:$work/sample:env -u DBUS_SESSION_BUS_ADDRESS $editor" \
  --case "minimal:$work/sample:env -u DBUS_SESSION_BUS_ADDRESS $baseline --plain-display --label" \
  --case "editor_bus:$work/sample:env DBUS_SESSION_BUS_ADDRESS=$bus $editor" \
  --case "minimal_bus:$work/sample:env DBUS_SESSION_BUS_ADDRESS=$bus $baseline --plain-display --label" \
  >"$work/window"
w=$work/window
printf "  %-34s %8s %8s %9s\n" "" median fastest VmHWM
for name in editor minimal editor_bus minimal_bus; do
  printf "  %-34s %8.2f %8.2f %9d\n" "$name" "$(field $name 2 $w)" "$(field $name 3 $w)" "$(field $name 4 $w)"
done
echo "  editor / minimal program, no bus:    time $(ratio "$(field editor 2 $w)" "$(field minimal 2 $w)" 1.0)"
echo "                                       VmHWM $(ratio "$(field editor 4 $w)" "$(field minimal 4 $w)" 1.1)"
echo "  what the bridge adds with a bus:     time $(within "$(awk -v a="$(field editor_bus 2 $w)" -v b="$(field editor 2 $w)" 'BEGIN { print a - b }')" 2 ms)"
echo "                                       VmHWM $(within "$(awk -v a="$(field editor_bus 4 $w)" -v b="$(field editor 4 $w)" 'BEGIN { print (a - b) / 1024 }')" 1 MB)"

echo "== text mode's first full screen, median of $runs interleaved runs (ms, VmHWM KB, objects mapped)"
# A form like the editor's first page: its fields, with their values, and OK and Cancel.
form=(--form "Hardware Settings" 22 76 12
      "RAM (MB) emulated" 1 1 32 1 26 8 0
      "Drive A path" 2 1 /dev/fd0 2 26 40 0
      "Drive A type" 3 1 "3.5 1.44 MB" 3 26 20 0
      "Drive A inserted" 4 1 yes 4 26 4 0
      "Drive B path" 5 1 b.img 5 26 40 0
      "Drive B type" 6 1 "3.5 720 KB" 6 26 20 0
      "Drive B inserted" 7 1 no 7 26 4 0
      "Drive C path" 8 1 c.img 8 26 40 0
      "Drive C size" 9 1 "20 MB" 9 26 20 0
      "CD-ROM path" 10 1 /dev/cdrom 10 26 40 0
      "Boot unit" 11 1 "A: Floppy Drive" 11 26 20 0)
checklist=(--checklist "Hardware Settings" 22 76 12
           ram "RAM (MB) emulated: 32" ON  a "Drive A: /dev/fd0" ON  at "Drive A type: 3.5 1.44 MB" ON
           b "Drive B: b.img" OFF  bt "Drive B type: 3.5 720 KB" OFF  c "Drive C: c.img" ON
           cs "Drive C size: 20 MB" ON  cd "CD-ROM: /dev/cdrom" ON  boot "Boot unit: A" ON)
quote() { printf "%q " "$@"; }
/usr/bin/python3 "$root/bench/terminal_wait.py" --runs "$runs" \
  --case "editor:$work/sample:$editor" \
  --case "dialog:$work/sample:dialog $(quote "${form[@]}")" \
  --case "whiptail:$work/sample:whiptail $(quote "${checklist[@]}")" >"$work/text"
t=$work/text
printf "  %-34s %8s %8s %9s %8s\n" "" median fastest VmHWM objects
for name in editor dialog whiptail; do
  printf "  %-34s %8.2f %8.2f %9d %8d\n" "$name" "$(field $name 2 $t)" "$(field $name 3 $t)" "$(field $name 4 $t)" "$(field $name 5 $t)"
done
echo "  editor / dialog:                     time $(ratio "$(field editor 2 $t)" "$(field dialog 2 $t)" 1.2)"
echo "                                       VmHWM $(ratio "$(field editor 4 $t)" "$(field dialog 4 $t)" 2)"
echo "  editor / whiptail:                   time $(awk -v a="$(field editor 2 $t)" -v b="$(field whiptail 2 $t)" 'BEGIN { printf "%.2f", a / b }')"
# The libraries of the window and of the bridge, and their modules, in the editor's text
# mode (whose own module is no window library).
mapped=$(/usr/bin/python3 - "$editor" "$work/sample" <<'PY'
import os, pty, re, select, subprocess, sys, time
controller, terminal = pty.openpty()
env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
env.update(HOME=sys.argv[2], TERM="xterm-256color", VIMBORC_OUTPUT=sys.argv[2] + "/unused")
proc = subprocess.Popen([sys.argv[1]], cwd=sys.argv[2], env=env, stdin=terminal,
                        stdout=terminal, stderr=subprocess.DEVNULL)
deadline = time.monotonic() + 10
while time.monotonic() < deadline and b"RAM" not in os.read(controller, 65536):
    pass
libraries = re.compile(r"fltk|libX|fontconfig|freetype|glib|gobject|gio|atk|dbus|vimborc-editor-(window|a11y)")
with open(f"/proc/{proc.pid}/maps") as maps:
    found = sorted({os.path.basename(l.split()[5]) for l in maps
                    if len(l.split()) > 5 and libraries.search(os.path.basename(l.split()[5]))})
proc.terminate()
proc.wait()
print(" ".join(found) if found else "none")
PY
)
echo "  X, FLTK, font, GLib, D-Bus libraries mapped in text mode: $mapped (target: none)"

echo "== exec to exit without a display or a terminal, median of $runs interleaved runs (ms, peak KB)"
/usr/bin/python3 "$root/bench/terminal_wait.py" --runs "$runs" --until exit \
  --case "editor:$work/sample:$editor" \
  --case "minimal:$work/sample:$baseline --plain-display" >"$work/exit"
for name in editor minimal; do
  printf "  %-34s %8.2f %8.2f %9d\n" "$name" "$(field $name 2 $work/exit)" "$(field $name 3 $work/exit)" "$(field $name 4 $work/exit)"
done

echo "== a save keeping the other lines of the file read, median of $runs interleaved runs (ms, VmHWM KB)"
/usr/bin/python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
with open(f"{work}/small", "w") as out:
    out.write("".join(f"sb16: dma={i}\n" for i in range(10)))
with open(f"{work}/many", "w") as out:
    out.write("megs: 32\n" + "".join(f"sb16: dma={i % 100}\n" for i in range(1_000_000)))
PY
/usr/bin/python3 - "$work" "$build" "$runs" >"$work/save" <<'PY'
import os, shutil, statistics, subprocess, sys
work, build, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
def save(case):
    folder = f"{work}/run-{case}"
    shutil.rmtree(folder, ignore_errors=True)
    os.mkdir(folder)
    shutil.copy(f"{work}/{case}", f"{folder}/.vimborc")
    env = dict(os.environ, HOME=folder)
    out = subprocess.run([f"{build}/bench/save_bench", folder], env=env, check=True,
                         capture_output=True, text=True).stdout.split()
    if case == "many":
        shutil.copy(f"{folder}/.vimborc", f"{work}/many.saved")
    return float(out[0]), int(out[1])
def write_same():
    out = subprocess.run([f"{build}/bench/write_same", f"{work}/many.saved", f"{work}/copy"],
                         check=True, capture_output=True, text=True).stdout.split()
    return float(out[0]), int(out[1])
cases = {"small": lambda: save("small"), "many": lambda: save("many"), "c": write_same}
results = {name: [] for name in cases}
for name, run in cases.items():
    run()
for _ in range(runs):
    for name, run in cases.items():
        results[name].append(run())
for name, got in results.items():
    print(name, f"{statistics.median(g[0] for g in got):.2f}",
          f"{min(g[0] for g in got):.2f}", int(statistics.median(g[1] for g in got)))
PY
s=$work/save
printf "  %-34s %8s %8s %9s\n" "" median fastest VmHWM
printf "  %-34s %8.2f %8.2f %9d\n" "save of a 10-line file" "$(field small 2 $s)" "$(field small 3 $s)" "$(field small 4 $s)"
printf "  %-34s %8.2f %8.2f %9d\n" "save keeping 1,000,000 lines" "$(field many 2 $s)" "$(field many 3 $s)" "$(field many 4 $s)"
printf "  %-34s %8.2f %8.2f %9d\n" "C program, the same bytes" "$(field c 2 $s)" "$(field c 3 $s)" "$(field c 4 $s)"
echo "  1,000,000 kept / the C program:      time $(ratio "$(field many 2 $s)" "$(field c 2 $s)" 1.5)"
echo "  1,000,000 kept, VmHWM / (1.2 x the 10-line save's + 1 MB): $(ratio "$(field many 4 $s)" "$(awk -v a="$(field small 4 $s)" 'BEGIN { print a * 1.2 + 1024 }')" 1)"
