#!/usr/bin/env bash
# Drives kit_demo through a real X server with xdotool and checks what it prints and how it
# exits. Run under scripts/xvfb-run.sh (except "nodisplay"), one scenario per call:
#   demo_test.sh SCENARIO KIT_DEMO ARTIFACT_DIR
# DEMO_RUNNER, when set, is a command line the demo is started under (a memory checker).
# Every wait polls with a deadline, so a hang fails the scenario instead of blocking.
set -u

# The figures below are at scale 1, whatever the desktop running the tests says.
unset VIMBORC_SCALE GDK_SCALE

scenario=$1
demo=$2
artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/demo_test.XXXXXX")
out=$work/stdout
err=$work/stderr
pid=""
wid=""

cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL ($scenario): $*" >&2
  echo "--- stdout:" >&2; cat "$out" >&2 2>/dev/null
  echo "--- stderr:" >&2; cat "$err" >&2 2>/dev/null
  exit 1
}

# Polls `$@` every 50 ms for up to 5 s (20 s under a runner, which starts slowly).
eventually() {
  local tries=${DEMO_RUNNER:+400}
  tries=${tries:-100}
  until "$@"; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.05
  done
}

# Only a mapped window counts: its name is set before it is mapped, and focusing an
# unmapped window is an X error.
window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window_named "$1")" ]; }

# Starts the demo and waits until its window is mapped and has the keyboard focus.
start_demo() {
  # shellcheck disable=SC2086 # the runner is a command line of several words
  ${DEMO_RUNNER:-} "$demo" >"$out" 2>"$err" &
  pid=$!
  eventually has_window "kit demo" || fail "the window did not appear"
  wid=$(window_named "kit demo")
  xdotool windowfocus --sync "$wid"
}

# The demo printed exactly this line.
expect_line() {
  eventually grep -qxF -- "$1" "$out" || fail "expected the line '$1'"
}

# The demo exits by itself with the status given.
expect_exit() {
  eventually not_running || fail "the demo did not exit"
  wait "$pid"
  local status=$?
  pid=""
  [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}
not_running() { ! kill -0 "$pid" 2>/dev/null; }
not() { ! "$@"; }

# Window coordinates: the first page's origin lies at (15, 39) (tab view at 5, tab row of
# 24, page inset by 10); its rows start 20 from the page's top, one every 35.
click() { xdotool mousemove --window "$wid" "$1" "$2" click "${3:-1}"; }
click_ok() { click 35 375; }
click_cancel() { click 95 375; }
click_name() { click 300 69; }
click_size() { click 170 104; }
click_box() { click 275 104; }
click_mail() { click 300 139; }
click_first_tab() { click 40 17; }
click_second_tab() { click 120 17; }
click_background() { click 100 300 3; }
type_text() { xdotool type --delay 20 -- "$1"; }
key() { xdotool key --delay 20 "$@"; }
replace_text() { key ctrl+a; type_text "$1"; }
# A menu opens in a window of its own: after the click, wait until it is mapped.
visible_windows() { xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | wc -l; }
more_windows_than() { [ "$(visible_windows)" -gt "$1" ]; }
open_menu() {
  local before
  before=$(visible_windows)
  "$@"
  eventually more_windows_than "$before" || fail "no menu opened"
}

case $scenario in
  # A click on each kind of control, then OK.
  controls)
    start_demo
    click_name; replace_text "hello world"
    open_menu click_size; key Down Down Return
    expect_line "size= 20 MB"
    click_box
    expect_line "box=1"
    click_mail; key End; type_text "!"
    click_ok
    expect_line "ok name=hello world mail=support@example.org! path= size= 20 MB box=1"
    expect_exit 0
    ;;
  # Menu labels are shown as given: '/', '_', '\' and '&' are not menu syntax here.
  menu_labels)
    start_demo
    open_menu click_size; key Down Down Down Return
    expect_line 'size=a/b_c\d'
    open_menu click_size; key Down Down Down Down Return
    expect_line 'size=R&D'
    click_cancel
    expect_line "cancel"
    expect_exit 0
    ;;
  # Tab moves among the text controls and the navigable tab row: not to the menu field
  # and check box between them, nor to the buttons; from the last one round to the tab
  # row, and on into the page. Shift-Tab goes back. Each entry reached by Tab selects its
  # text. Ctrl+J and Ctrl+M insert nothing; Enter in an entry presses the default button.
  keyboard)
    start_demo
    click_name; replace_text "a"
    key Tab; type_text "b"
    key Tab Tab; type_text "c"
    key shift+Tab shift+Tab; type_text "e"
    key ctrl+j ctrl+m; type_text "f"
    key Return
    expect_line "ok name=c mail=ef path= size=none box=0"
    expect_exit 0
    ;;
  cancel)
    start_demo
    click_cancel
    expect_line "cancel"
    expect_exit 0
    ;;
  # The close box (the window manager's delete request) and Escape are close requests.
  close_box)
    start_demo
    /usr/bin/python3 "$here/wm_delete.py" "$wid"
    expect_line "close"
    expect_exit 0
    ;;
  escape)
    start_demo
    click_name; key Escape
    expect_line "close"
    expect_exit 0
    ;;
  # F1 and the background's context menu ask for the about alert. Enter presses its default
  # (last) button; Shift-Tab and Space press the one before it.
  about)
    start_demo
    key F1
    expect_line "about"
    eventually has_window "kit demo about" || fail "no alert"
    key Return
    expect_line "alert 1"
    eventually not has_window "kit demo about" || fail "the alert stayed"
    open_menu click_background; key Down Return
    eventually [ "$(grep -cxF about "$out")" -eq 2 ] || fail "the context menu sent no about"
    eventually has_window "kit demo about" || fail "no second alert"
    key shift+Tab space
    expect_line "alert 0"
    click_cancel
    expect_line "cancel"
    expect_exit 0
    ;;
  # The second page's field is reachable after a click on its tab. Switching back hides the
  # focused entry; Enter still presses the default button.
  tabs)
    start_demo
    click_second_tab
    click 190 69; type_text "/tmp/x"
    click_first_tab
    key Return
    expect_line "ok name=start mail=support@example.org path=/tmp/x size=none box=0"
    expect_exit 0
    ;;
  # The window's place, size and fixed size; a picture of it for a person to look at.
  window)
    start_demo
    info=$(xwininfo -id "$wid")
    grep -q "Absolute upper-left X:  300" <<<"$info" || fail "window x: $info"
    grep -q "Absolute upper-left Y:  200" <<<"$info" || fail "window y: $info"
    grep -q "Width: 481" <<<"$info" || fail "window width: $info"
    grep -q "Height: 401" <<<"$info" || fail "window height: $info"
    hints=$(xwininfo -size -id "$wid")
    grep -q "minimum size: 481 by 401" <<<"$hints" || fail "not fixed: $hints"
    grep -q "maximum size: 481 by 401" <<<"$hints" || fail "not fixed: $hints"
    mkdir -p "$artifacts"
    # The picture is taken again until the window shows the panel's grey below the tab
    # view, the page's colour and the inside of an entry: until then it is not painted.
    painted() {
      xwd -silent -id "$wid" | /usr/bin/convert xwd:- "png:$artifacts/demo.png" || return 1
      colours=$(/usr/bin/convert "$artifacts/demo.png" \
        -format '%[pixel:p{2,398}] %[pixel:p{100,300}] %[pixel:p{300,70}]' info:)
      [ "$colours" = "srgb(210,210,210) srgb(107,203,205) srgb(255,255,255)" ]
    }
    colours=""
    eventually painted || fail "colours: ${colours:-no screenshot}"
    click_cancel
    expect_exit 0
    ;;
  # Without a display the program says so in one line and exits with status 1.
  nodisplay)
    env -u DISPLAY "$demo" >"$out" 2>"$err"
    status=$?
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    [ "$(cat "$err")" = "kit_demo: cannot open the X display; is DISPLAY set?" ] ||
      fail "unexpected standard error"
    [ ! -s "$out" ] || fail "unexpected standard output"
    ;;
  *)
    echo "unknown scenario: $scenario" >&2
    exit 2
    ;;
esac
echo "PASS ($scenario)"
