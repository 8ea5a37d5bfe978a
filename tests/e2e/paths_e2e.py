#!/usr/bin/python3
"""Paths without typing, in the real editor on the X server in $DISPLAY: a file dropped on
a path field by a drag source that speaks the X drag-and-drop protocol, a file picked in
FLTK's own file dialog, and a text field's context menu. One scenario per call:
    paths_e2e.py SCENARIO EDITOR_BINARY
"""
import os
import sys
import time

from Xlib import display

import xdnd
from editor_e2e import (DATA, OK_BUTTON, Failure, answer_alert, as_ordinary_user, eventually,
                        expect, expect_end, run, send_close_request, xdotool)

MEGS_ENTRY = (175, 69)
DRIVE_A_ENTRY = (200, 104)
DRIVE_B_ENTRY = (200, 159)
DRIVE_C_ENTRY = (200, 214)
FROM_WORK = "# using rc file '.vimborc'.\n"


def written_with(old, new):
    """The file "OK" writes for the sample, with one line changed."""
    content = (DATA / "expected_ok.vimborc").read_bytes()
    if old.encode() not in content:
        raise Failure(f"the expected file has no {old!r}")
    return content.replace(old.encode(), new.encode())


def start_from_work(editor):
    (editor.work / ".vimborc").write_bytes((DATA / "sample.vimborc").read_bytes())
    editor.open()


def drop(editor, position, payload, types=("text/uri-list", "UTF8_STRING", "text/plain")):
    return xdnd.drop(editor.window, *position, {kind: payload.encode() for kind in types})


# A file manager's drop on Drive C replaces its text with the decoded path; a URI of another
# scheme changes nothing. The memory field takes no drop at all, nor does any field while
# an alert is shown.
def drop_on_drive_c(editor):
    start_from_work(editor)
    image = editor.work / "My Disks" / "dos622.img"
    uri = "file://" + str(image).replace(" ", "%20")
    accepted, asked = drop(editor, DRIVE_C_ENTRY, f"{uri}\r\nfile:///tmp/second.img\r\n")
    expect("the drop on Drive C", (accepted, len(asked)), (True, 1))
    expect("the type asked for", asked[0] in ("text/uri-list", "UTF8_STRING", "text/plain"),
           True)
    accepted, _ = drop(editor, DRIVE_C_ENTRY, "http://example.org/dos622.img", ["text/uri-list"])
    expect("the drop of a web address", accepted, True)
    accepted, _ = drop(editor, MEGS_ENTRY, uri)
    expect("the drop on the memory field", accepted, False)
    before = visible_windows()
    editor.key("F1")
    alert = new_window(before, "the about alert")
    accepted, _ = drop(editor, DRIVE_C_ENTRY, "file:///tmp/while-the-alert-is-up.img")
    expect("a drop while an alert is shown", accepted, False)
    xdotool("windowfocus", "--sync", alert)
    editor.key("Return")
    eventually(lambda: alert not in visible_windows(), "the alert to close")
    editor.click(OK_BUTTON)
    expect_end(editor, 0, written_with('diskc: file="c.img"', f'diskc: file="{image}"'),
               FROM_WORK)


# A drag source that vanishes mid-drag costs a warning on standard error, no more: a drop
# that follows is taken and saved.
def vanished_source(editor):
    start_from_work(editor)
    xdnd.vanish(editor.window, *DRIVE_C_ENTRY,
                ["text/uri-list", "UTF8_STRING", "text/plain", "TEXT", "STRING"])
    def warned():
        if editor.process.poll() is not None:
            raise Failure(f"the editor ended with {editor.process.returncode}: "
                          f"{editor.stderr()!r}")
        return "X error" in editor.stderr()
    eventually(warned, "the warning")
    accepted, _ = drop(editor, DRIVE_C_ENTRY, "file:///tmp/after.img")
    expect("the drop after", accepted, True)
    editor.click(OK_BUTTON)
    expect("exit status", editor.exit_status(), 0)
    expect("the file written", editor.written(),
           written_with('diskc: file="c.img"', 'diskc: file="/tmp/after.img"'))
    lines = editor.stderr()[len(FROM_WORK):].splitlines()
    expect("the warnings", all(line.startswith("vimborc-editor: X error ") for line in lines)
           and len(set(lines)) == len(lines), True)


def visible_windows():
    return set(xdotool("search", "--onlyvisible", "--name", "").split())


def new_window(before, what, framed=True):
    """The program's window that appeared since `before` was taken. A window manager may
    frame an alert in a window of its own; only the program's windows carry a WM_CLASS.
    A menu is never framed, and carries none."""
    screen = display.Display()

    def found():
        new = sorted(visible_windows() - before)
        if framed:
            new = [w for w in new
                   if screen.create_resource_object("window", int(w)).get_wm_class()]
        return new[0] if new else None
    try:
        return eventually(found, what)
    finally:
        screen.close()


def menu_pick(editor, position, downs):
    """Opens a text field's context menu and picks the item `downs` presses of Down reach:
    the first press lands on the first item that can be picked."""
    before = visible_windows()
    xdotool("mousemove", "--window", editor.window, *position, "click", "3")
    menu = new_window(before, "the context menu", framed=False)
    editor.key(*["Down"] * downs, "Return")
    eventually(lambda: menu not in visible_windows(), "the menu to close")


def open_dialog(editor, how, title="^Drive C file path$"):
    """Opens a file dialog (Drive C's, titled with the field's label) and gives it the keys."""
    how()
    dialog = eventually(
        lambda: xdotool("search", "--onlyvisible", "--name", title).split(),
        "the file dialog")[0]
    xdotool("windowfocus", "--sync", dialog)
    return dialog


# Ctrl+O in Drive C opens FLTK's own dialog in the folder of its file; the file picked
# there is written relative, as the field was. "Choose File..." in the field's context menu
# opens it again; Cancel changes nothing.
def choose_with_ctrl_o(editor):
    editor.env["VIMBORC_FILE_DIALOG"] = "fltk"
    (editor.work / "imgs").mkdir()
    (editor.work / "imgs" / "dos622.img").write_bytes(b"")
    start_from_work(editor)
    editor.click(DRIVE_C_ENTRY)
    dialog = open_dialog(editor, lambda: editor.key("ctrl+o"))
    xdotool("type", "--delay", "20", "imgs/dos622.img")
    editor.key("Return")
    eventually(lambda: dialog not in visible_windows(), "the dialog to close")
    dialog = open_dialog(editor, lambda: menu_pick(editor, DRIVE_C_ENTRY, 1))
    editor.key("Escape")
    eventually(lambda: dialog not in visible_windows(), "the dialog to close")
    editor.click(OK_BUTTON)
    expect_end(editor, 0, written_with('diskc: file="c.img"', 'diskc: file="imgs/dos622.img"'),
               FROM_WORK)


def close_during_dialog(editor, dialog_kind):
    """A close request while the dialog is shown is carried out once it is closed."""
    editor.env["VIMBORC_FILE_DIALOG"] = dialog_kind
    start_from_work(editor)
    editor.click(DRIVE_C_ENTRY)
    dialog = open_dialog(editor, lambda: editor.key("ctrl+o"))
    send_close_request(editor.window)
    time.sleep(0.5)  # time the request would need to end the program, were it not held
    expect("editor still running", editor.process.poll(), None)
    editor.key("Escape")
    eventually(lambda: dialog not in visible_windows(), "the dialog to close")
    expect_end(editor, 0, None, FROM_WORK)


# With FLTK's own dialog, which is modal.
def close_during_own_dialog(editor):
    close_during_dialog(editor, "fltk")


# With the desktop's dialog (GTK's, where it is installed), which keeps every event from
# FLTK's windows while it is shown.
def close_during_desktop_dialog(editor):
    close_during_dialog(editor, "")


# The desktop's dialog, once shown, leaves the window's X errors warnings as before: a drag
# source that vanishes after it was closed costs a line, the dialog opens and closes again,
# and "OK" saves.
def desktop_dialog_then_x_error(editor):
    editor.env["VIMBORC_FILE_DIALOG"] = ""
    start_from_work(editor)
    for _ in range(2):
        editor.click(DRIVE_C_ENTRY)
        dialog = open_dialog(editor, lambda: editor.key("ctrl+o"))
        editor.key("Escape")
        eventually(lambda: dialog not in visible_windows(), "the dialog to close")
        xdnd.vanish(editor.window, *DRIVE_C_ENTRY,
                    ["text/uri-list", "UTF8_STRING", "text/plain", "TEXT", "STRING"])
        eventually(lambda: "X error" in editor.stderr() or editor.process.poll() is not None,
                   "the warning")
        time.sleep(0.5)  # the second time, the warning was given before
        expect("editor still running", editor.process.poll(), None)
    editor.click(OK_BUTTON)
    expect("exit status", editor.exit_status(), 0)
    expect("the file written", editor.written(), (DATA / "expected_ok.vimborc").read_bytes())
    lines = editor.stderr()[len(FROM_WORK):].splitlines()
    expect("only X warnings", all(line.startswith("vimborc-editor: X error ") for line in lines),
           True)


def create_image(editor, entry, how, title):
    """Opens the field's save dialog and takes the name it proposes."""
    dialog = open_dialog(editor, how, title)
    editor.key("Return")
    eventually(lambda: dialog not in visible_windows(), "the save dialog to close")


def image_size(path):
    return eventually(lambda: path.exists() and path.stat().st_size, f"the image {path.name}")


# Blank images from FLTK's own save dialog, each the size the page marks: Drive C's from
# its context menu, where the proposed name is the field's; Drive A's after its path was
# typed, into a folder of its own, and Drive B's with Ctrl+N. The image now there is not
# made again: an alert says so, and the file stays.
def blank_images(editor):
    editor.env["VIMBORC_FILE_DIALOG"] = "fltk"
    (editor.work / "floppies").mkdir()
    start_from_work(editor)
    disk = "^Create Blank Image"
    floppy = "^Create Blank Floppy Image"
    create_image(editor, DRIVE_C_ENTRY, lambda: menu_pick(editor, DRIVE_C_ENTRY, 2), disk)
    expect("the Drive C image", image_size(editor.work / "c.img"), 615 * 6 * 17 * 512)
    editor.replace_text(DRIVE_A_ENTRY, "floppies/a.img")
    create_image(editor, DRIVE_A_ENTRY, lambda: menu_pick(editor, DRIVE_A_ENTRY, 2), floppy)
    expect("the Drive A image", image_size(editor.work / "floppies" / "a.img"), 1474560)
    editor.click(DRIVE_B_ENTRY)
    create_image(editor, DRIVE_B_ENTRY, lambda: editor.key("ctrl+n"), floppy)
    expect("the Drive B image", image_size(editor.work / "b.img"), 737280)
    (editor.work / "c.img").write_bytes(b"kept")
    before = visible_windows()
    create_image(editor, DRIVE_C_ENTRY, lambda: menu_pick(editor, DRIVE_C_ENTRY, 2), disk)
    answer_alert(editor, before)
    expect("the existing image", (editor.work / "c.img").read_bytes(), b"kept")
    editor.click(OK_BUTTON)
    expect_end(editor, 0, written_with("1_44=/dev/fd0", "1_44=floppies/a.img"), FROM_WORK)


# As an ordinary user, a folder the user may not write gets no image: an alert says why,
# and the field keeps the path typed into it, which "OK" writes.
def blank_image_read_only(editor):
    editor.env["VIMBORC_FILE_DIALOG"] = "fltk"
    drop = as_ordinary_user(editor)
    locked = editor.work / "locked"
    locked.mkdir()
    os.chmod(locked, 0o555)
    (editor.work / ".vimborc").write_bytes((DATA / "sample.vimborc").read_bytes())
    editor.open(preexec=drop)
    editor.replace_text(DRIVE_C_ENTRY, "locked/c.img")
    before = visible_windows()
    create_image(editor, DRIVE_C_ENTRY, lambda: editor.key("ctrl+n"), "^Create Blank Image")
    answer_alert(editor, before)
    expect("the locked folder", list(locked.iterdir()), [])
    editor.click(OK_BUTTON)
    expect_end(editor, 0, written_with('diskc: file="c.img"', 'diskc: file="locked/c.img"'),
               FROM_WORK)


# Cut and Paste from the context menu change the fields as typing does. The menu of a
# field that holds no path starts at Cut; a path field's at "Choose File...".
def entry_menu(editor):
    start_from_work(editor)
    menu_pick(editor, MEGS_ENTRY, 2)      # Paste, Select All
    menu_pick(editor, MEGS_ENTRY, 1)      # Cut
    menu_pick(editor, DRIVE_C_ENTRY, 4)   # Choose File..., Create..., Paste, Select All
    menu_pick(editor, DRIVE_C_ENTRY, 5)   # Choose File..., Create..., Cut, Copy, Paste
    editor.click(OK_BUTTON)
    expected = written_with('diskc: file="c.img"', 'diskc: file="32"')
    expected = expected.replace(b"megs: 32\n", b"megs: \n")
    expect_end(editor, 0, expected, FROM_WORK)


SCENARIOS = {f.__name__: f for f in (drop_on_drive_c, vanished_source, choose_with_ctrl_o,
                                     close_during_own_dialog, close_during_desktop_dialog,
                                     desktop_dialog_then_x_error,
                                     entry_menu, blank_images,
                                     blank_image_read_only)}


def main():
    return run(SCENARIOS, "paths_e2e.py", (Failure, xdnd.DropFailure))


if __name__ == "__main__":
    sys.exit(main())
