#!/usr/bin/env bash
# Takes a screenshot of each page of the editor, as a user sees it, into docs/: at scale 1
# (docs/PAGE.png) and at scale 2 (docs/PAGE@2x.png).
#   scripts/screenshots.sh [EDITOR_BINARY]      (default: build/vimborc-editor)
# The real program runs under a private X server (scripts/xvfb-run.sh), large enough for
# the window at scale 2, with a temporary HOME that holds a sample resource file; nothing
# is saved.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
editor=$(realpath "${1:-$root/build/vimborc-editor}")
if [ -z "${SCREENSHOTS_UNDER_X:-}" ]; then
  SCREENSHOTS_UNDER_X=1 XVFB_SCREEN=2048x1536x24 exec "$root/scripts/xvfb-run.sh" "$0" "$editor"
fi
[ -x "$editor" ] || { echo "$0: no editor at $editor; build it first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/screenshots.XXXXXX")
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/home" "$work/cwd"

cat >"$work/home/.vimborc" <<'RC'
megs: 32
floppya: 1_44=/dev/fd0, status=inserted
floppyb: 720k=floppy-b.img, status=ejected
diskc: file=disk-c.img, cyl=615, heads=6, spt=17
cdromd: dev=/dev/cdrom, status=inserted
boot: c
log: emulator.log
ips: 1000000
vga_update_interval: 300000
keyboard_serial_delay: 250
floppy_command_delay: 500
romimage: file=bios.bin, address=0xf0000
vgaromimage: vgabios.bin
RC

# One run of the editor at SCALE; each page is written as docs/PAGE$SUFFIX.png. Click
# points are given in the window's units and scaled with it.
shoot_pages() {
  local scale=$1 suffix=$2
  (cd "$work/cwd" && HOME="$work/home" VIMBORC_OUTPUT="$work/unused" VIMBORC_SCALE="$scale" exec "$editor") \
    2>"$work/stderr" &
  pid=$!

  local window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^\.vimborc editor$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/stderr" >&2; exit 1; }
    sleep 0.05
  done
  [ -n "$window" ] || { echo "$0: the editor's window did not appear" >&2; exit 1; }
  xdotool windowfocus --sync "$window"

  click() {
    xdotool mousemove --window "$window" $(awk -v s="$scale" "BEGIN { print int($1 * s), int($2 * s) }") \
      click 1
  }
  # Each page: wait for the redraw, then grab the window alone.
  shoot() {
    sleep 0.5
    xwd -silent -id "$window" | /usr/bin/convert xwd:- "$root/docs/$1$suffix.png"
    echo "docs/$1$suffix.png"
  }

  # A click on the first tab gives the tab row the keyboard; Right moves to the next page.
  click 20 17
  shoot hardware
  xdotool key Right
  shoot system
  xdotool key Right
  shoot advanced

  click 95 375  # "Cancel"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  wait "$pid"
  pid=""
}

mkdir -p "$root/docs"
shoot_pages 1 ""
shoot_pages 2 "@2x"
