#!/usr/bin/python3
"""The editor as a desktop user meets it: mouse buttons, alerts dismissed by Escape and the
close box, close requests that come early or while an alert is shown, the page keys, a long
value, HOME left clean, the installed desktop entry, a folder's own file saved, and the
window manager exiting mid-session. One scenario per call, or "all":
    desktop_e2e.py SCENARIO|all EDITOR_BINARY
Under a window manager the close box is asked of the manager (_NET_CLOSE_WINDOW), which
then sends the window its delete request; without one the request is sent directly.
"""
import os
import pathlib
import shlex
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, error, protocol

import editor_e2e
from editor_e2e import (CANCEL_BUTTON, DATA, DRIVE_B_BOX, DRIVE_B_TYPE, MEGS_ENTRY, OK_BUTTON, Editor,
                        Failure, client_windows, eventually, expect, expect_end, mapped_windows,
                        read_from_home, sample, xdotool)

EXPECTED_OK = (DATA / "expected_ok.vimborc").read_bytes()
DISK_C_ENTRY = (162, 214)  # near the left edge of the entry
DRIVE_B_PATH = (175, 159)
LONG_PATH = "/media/emulator/disks/" + "very-long-folder-name/" * 6 + "c.img"


def window_manager_runs():
    """Whether the window the manager names as its sign of life exists (a manager that
    exits leaves the root's property behind)."""
    screen = display.Display()
    check = screen.screen().root.get_full_property(
        screen.intern_atom("_NET_SUPPORTING_WM_CHECK"), X.AnyPropertyType)
    try:
        if check is None:
            return False
        screen.create_resource_object("window", check.value[0]).get_attributes()
        return True
    except error.BadWindow:
        return False
    finally:
        screen.close()


def close_window(window_id):
    """The close box: through the window manager when one runs."""
    if not window_manager_runs():
        editor_e2e.send_close_request(window_id)
        return
    screen = display.Display()
    root = screen.screen().root
    message = protocol.event.ClientMessage(
        window=screen.create_resource_object("window", int(window_id)),
        client_type=screen.intern_atom("_NET_CLOSE_WINDOW"),
        data=(32, [X.CurrentTime, 2, 0, 0, 0]))
    root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    screen.sync()
    screen.close()


def new_alert(editor, before):
    """The editor's window shown since `before`: the alert."""
    shown = lambda: sorted(client_windows() - before - {editor.window})
    return eventually(shown, "the alert")[0]


def await_alert_gone(editor, alert):
    eventually(lambda: alert not in client_windows(), "the alert to close")
    expect("editor still running", editor.process.poll(), None)


def click(editor, position, button):
    x, y = (int(v * editor.scale) for v in position)
    xdotool("mousemove", "--window", editor.window, x, y, "click", button)


def focus_editor(editor):
    xdotool("windowfocus", "--sync", editor.window)


# A secondary click on "OK" opens the context menu, whose item shows the about alert; a
# middle click on the check box or on "OK" does nothing. Only the primary button saves.
def mouse_buttons(editor):
    sample(editor, editor.home)
    editor.open()
    before_menu = mapped_windows()
    click(editor, OK_BUTTON, 3)
    eventually(lambda: mapped_windows() - before_menu, "the context menu")
    before = client_windows()
    editor.key("Down", "Return")
    alert = new_alert(editor, before)
    xdotool("windowfocus", "--sync", alert)
    editor.key("Escape")
    await_alert_gone(editor, alert)
    focus_editor(editor)
    click(editor, DRIVE_B_BOX, 2)
    click(editor, OK_BUTTON, 2)
    before_menu = mapped_windows()
    click(editor, DRIVE_B_BOX, 3)
    # The window takes its events in order: once the context menu the secondary click
    # opened has come and gone, the middle clicks before it have been handled.
    menu = eventually(lambda: mapped_windows() - before_menu, "the context menu")
    editor.key("Escape")
    eventually(lambda: not menu & mapped_windows(), "the context menu to close")
    expect("the file after other buttons", editor.written(), None)
    expect("editor still running", editor.process.poll(), None)
    focus_editor(editor)
    editor.click(OK_BUTTON)
    expect_end(editor, 0, EXPECTED_OK, read_from_home(editor))


def sample_without_drive_b(editor):
    """The sample without its drive B line: "OK" is refused until drive B has a type."""
    (editor.home / ".vimborc").write_text(
        "".join(line + "\n" for line in (DATA / "sample.vimborc").read_text().splitlines()
                if not line.startswith("floppyb")))


# A refusal: its close box dismisses it, then Escape dismisses the next one; the drive's
# path field has the focus afterwards, so typed text lands there.
def alert_dismissed(editor):
    sample_without_drive_b(editor)
    editor.open()
    editor.replace_text(DRIVE_B_PATH, "b.img")
    for dismiss in ("close box", "Escape"):
        before = client_windows()
        editor.click(OK_BUTTON)
        alert = new_alert(editor, before)
        if dismiss == "close box":
            close_window(alert)
        else:
            xdotool("windowfocus", "--sync", alert)
            editor.key("Escape")
        await_alert_gone(editor, alert)
    focus_editor(editor)
    xdotool("type", "--delay", "20", "X")
    editor.pick(DRIVE_B_TYPE, "Down", "Return")
    editor.click(OK_BUTTON)
    expect("exit status", editor.exit_status(), 0)
    expect("the drive B line", "floppyb: 1_44=b.imgX, status=ejected" in
           editor.written().decode().splitlines(), True)


# Keys sent with no delay after the key that dismisses a refusal wait until the window has
# put the focus in the field the refusal is about, then go there.
def type_after_alert(editor):
    sample_without_drive_b(editor)
    editor.open()
    editor.replace_text(DRIVE_B_PATH, "b.img")
    editor.click(MEGS_ENTRY)  # the focus away from the field the refusal is about
    before = client_windows()
    editor.click(OK_BUTTON)
    alert = new_alert(editor, before)
    xdotool("windowfocus", "--sync", alert)
    xdotool("key", "--delay", "0", "Return", "X", "Y")
    await_alert_gone(editor, alert)
    focus_editor(editor)
    editor.pick(DRIVE_B_TYPE, "Down", "Return")
    editor.click(OK_BUTTON)
    expect("exit status", editor.exit_status(), 0)
    lines = editor.written().decode().splitlines()
    expect("the drive B line", [line for line in lines if line.startswith("floppyb")],
           ["floppyb: 1_44=b.imgXY, status=ejected"])
    expect("the memory line", [line for line in lines if line.startswith("megs")], ["megs: 32"])


# A close request while the refusal is shown ends the editor once the alert is answered.
def close_during_alert(editor):
    sample(editor, editor.home)
    editor.env["VIMBORC_OUTPUT"] = str(editor.work / "no" / ".vimborc")
    editor.open()
    before = client_windows()
    editor.click(OK_BUTTON)
    alert = new_alert(editor, before)
    close_window(editor.window)
    time.sleep(0.3)
    expect("editor waits for the alert", editor.process.poll(), None)
    xdotool("windowfocus", "--sync", alert)
    editor.key("Return")
    expect("exit status", editor.exit_status(), 0)


# A close request sent the moment the window exists, before anything focused it.
def early_close(editor):
    sample(editor, editor.home)
    editor.start()
    close_window(eventually(editor.find_window, "the editor's window"))
    expect_end(editor, 0, None, read_from_home(editor))


# Ctrl+Tab, Ctrl+PageDown and Ctrl+Shift+Tab turn the page and focus its first field; the
# tab row is a Tab stop where Left and Right turn the page.
def page_keys(editor):
    sample(editor, editor.home)
    editor.open()
    editor.key("ctrl+Tab", "ctrl+a")
    xdotool("type", "--delay", "20", "two.log")
    editor.key("ctrl+Next", "ctrl+a")
    xdotool("type", "--delay", "20", "three.bin")
    editor.key("ctrl+shift+Tab", "ctrl+shift+Tab", "ctrl+Prior", "ctrl+a")  # page 3
    xdotool("type", "--delay", "20", "vga.bin")
    editor.key("shift+Tab", "Left", "Tab", "ctrl+a")  # the tab row, page 2, its first field
    xdotool("type", "--delay", "20", "again.log")
    editor.key("Return")
    expect("exit status", editor.exit_status(), 0)
    lines = editor.written().decode().splitlines()
    for line in ("log: again.log", "vgaromimage: vga.bin"):
        if line not in lines:
            raise Failure(f"{line!r} not in the file written: {lines}")


# A value longer than its entry shows its beginning (a click at the entry's left edge puts
# the cursor before the first character), and a tooltip shows it whole.
def long_value(editor):
    sample(editor, editor.home)
    (editor.home / ".vimborc").write_text(
        (DATA / "sample.vimborc").read_text().replace("file=c.img", f"file={LONG_PATH}"))
    editor.open()
    before = mapped_windows()
    xdotool("mousemove", "--window", editor.window, *DISK_C_ENTRY)
    eventually(lambda: mapped_windows() - before, "the tooltip", 5)
    editor.click(DISK_C_ENTRY)
    xdotool("type", "--delay", "20", "Z")
    editor.click(OK_BUTTON)
    expect("exit status", editor.exit_status(), 0)
    expected = f'diskc: file="Z{LONG_PATH}", cyl=615, heads=6, spt=17'
    expect("the disk line", expected in editor.written().decode().splitlines(), True)


# A session of clicks, keys, a menu, a tooltip and a save leaves HOME as it was.
def home_clean(editor):
    sample(editor, editor.home)
    editor.open()
    editor.replace_text(MEGS_ENTRY, "64")
    before = client_windows()
    editor.key("Tab", "Tab", "ctrl+Tab", "ctrl+Tab", "F1")
    alert = new_alert(editor, before)
    xdotool("windowfocus", "--sync", alert)
    editor.key("Escape")
    await_alert_gone(editor, alert)
    focus_editor(editor)
    editor.click(OK_BUTTON)
    expect("exit status", editor.exit_status(), 0)
    expect("HOME", sorted(p.name for p in editor.home.rglob("*")), [".vimborc"])


# The installed desktop entry's command, with no VIMBORC_OUTPUT: "OK" writes $HOME/.vimborc.
def desktop_entry(editor):
    if pathlib.Path("/boot/home").exists():
        raise Failure("/boot/home exists here: the editor would write there")
    build = pathlib.Path(editor.binary).parent
    prefix = editor.home.parent / "prefix"
    subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)], check=True,
                   capture_output=True, timeout=60)
    entry = (prefix / "share" / "applications" / "vimborc-editor.desktop").read_text()
    command = shlex.split(next(line[5:] for line in entry.splitlines()
                               if line.startswith("Exec=")))
    sample(editor, editor.home)
    del editor.env["VIMBORC_OUTPUT"]
    editor.env["PATH"] = f"{prefix / 'bin'}:{editor.env.get('PATH', '')}"
    editor.binary = command[0]
    editor.open()
    editor.click(OK_BUTTON)
    expect("exit status", editor.exit_status(), 0)
    expect("the file in HOME", (editor.home / ".vimborc").read_bytes(), EXPECTED_OK)


# Started in a folder with its own file and no VIMBORC_OUTPUT: "OK" writes the folder's
# file, the one the emulator started there reads, and leaves the home folder's alone.
def folder_file(editor):
    sample(editor, editor.work)
    home_file = b"megs: 128\nips: 1000000\n"
    (editor.home / ".vimborc").write_bytes(home_file)
    del editor.env["VIMBORC_OUTPUT"]
    editor.open()
    editor.click(OK_BUTTON)
    expect("exit status", editor.exit_status(), 0)
    expect("the folder's file", (editor.work / ".vimborc").read_bytes(), EXPECTED_OK)
    expect("the home file", (editor.home / ".vimborc").read_bytes(), home_file)


def expect_only_x_warnings(editor, before):
    """What standard error holds past `before`: X errors, each kind named once."""
    stderr = editor.stderr()
    expect("the start of standard error", stderr[:len(before)], before)
    lines = stderr[len(before):].splitlines()
    for line in lines:
        if not (line.startswith("vimborc-editor: X error ") and line.endswith("; going on")):
            raise Failure(f"not an X warning on standard error: {line!r}")
    expect("warnings named once", len(set(lines)), len(lines))


# The window manager exits mid-session and takes the window's frame with it: the requests
# the toolkit then makes about the gone frame are warnings, clicks and keys still work, and
# "OK" saves.
def window_manager_exits(editor):
    if not window_manager_runs():
        raise Failure("this scenario needs a window manager (XVFB_WM=openbox)")
    sample(editor, editor.home)
    editor.open()
    editor.click(DRIVE_B_PATH)  # the manager gives the focus
    subprocess.run(["openbox", "--exit"], check=True, timeout=10)
    eventually(lambda: not window_manager_runs(), "the window manager to exit")
    editor.click(MEGS_ENTRY)
    time.sleep(0.3)
    expect("editor still running", editor.process.poll(), None)
    focus_editor(editor)
    editor.replace_text(MEGS_ENTRY, "64")
    editor.click(OK_BUTTON)
    expect("exit status", editor.exit_status(), 0)
    expect("the file written", editor.written(),
           EXPECTED_OK.replace(b"megs: 32\n", b"megs: 64\n"))
    expect_only_x_warnings(editor, read_from_home(editor))


SCENARIOS = {f.__name__: f for f in (mouse_buttons, alert_dismissed, type_after_alert,
                                     close_during_alert,
                                     early_close, page_keys, long_value, home_clean,
                                     desktop_entry, folder_file, window_manager_exits)}
# Scenarios that end the window manager, and so run alone under one of their own.
ALONE = ("window_manager_exits",)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "all":
        failed = [name for name in SCENARIOS if name not in ALONE and
                  subprocess.run([sys.executable, __file__, name, sys.argv[2]]).returncode]
        print(f"failed: {failed}" if failed else "all passed", file=sys.stderr)
        return 1 if failed else 0
    return editor_e2e.run(SCENARIOS, "desktop_e2e.py")


if __name__ == "__main__":
    sys.exit(main())
