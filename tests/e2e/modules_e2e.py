#!/usr/bin/python3
"""What the real editor maps, read from /proc/PID/maps while it shows its first screen, and
what it does when one of its modules cannot be opened. One scenario per call, under an X
server (scripts/xvfb-run.sh):  modules_e2e.py SCENARIO EDITOR_BINARY

The modules are found beside the program: a copy of the program in a folder of its own,
with some of its modules or none, shows what a missing or broken module does.
"""
import os
import pathlib
import re
import shutil
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "text"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "shared"))
import editor_e2e  # noqa: E402
import text_e2e  # noqa: E402
from waiting import Failure, expect  # noqa: E402

WINDOW_MODULE = "vimborc-editor-window.so"
BRIDGE_MODULE = "vimborc-editor-a11y.so"
TEXT_MODULE = "vimborc-editor-text.so"
# The libraries of the window, of the bridge and of text mode, as their files are named.
WINDOW_LIBRARIES = r"libfltk|libX11|libXft|libfontconfig|libfreetype|" + re.escape(WINDOW_MODULE)
BRIDGE_LIBRARIES = r"libatk|libglib-2\.0|libgobject|libgio|libdbus|" + re.escape(BRIDGE_MODULE)
TEXT_LIBRARIES = r"libncursesw|libtinfo|libunistring|" + re.escape(TEXT_MODULE)
NO_BUS = ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE")


def mapped(pid):
    """The files the process maps, by their base names."""
    with open(f"/proc/{pid}/maps") as maps:
        return {os.path.basename(line.split()[5]) for line in maps if len(line.split()) > 5}


def expect_none(what, files, pattern):
    found = sorted(f for f in files if re.search(pattern, f))
    if found:
        raise Failure(f"{what} maps {found}")


def expect_some(what, files, pattern):
    if not any(re.search(pattern, f) for f in files):
        raise Failure(f"{what} maps none of {pattern}: {sorted(files)}")


def in_terminal(pane, display=None, ui=None):
    """The editor in a terminal, its first page shown; `display` and `ui` set DISPLAY and
    VIMBORC_UI."""
    if display:
        pane.variables["DISPLAY"] = display
    if ui:
        pane.variables["VIMBORC_UI"] = ui
    text_e2e.opened(pane)


def finish_in_terminal(pane):
    pane.keys("Escape")
    expect("exit status", pane.exit_status(), 0)


# Text mode maps none of the window's libraries nor the bridge's: without a display, and
# asked for while a display is there.
def text_mode(binary, root):
    for case, settings in (("no display", {}),
                           ("forced", {"display": os.environ["DISPLAY"], "ui": "text"})):
        pane = text_e2e.Pane(binary, root / case.replace(" ", "_"))
        try:
            in_terminal(pane, **settings)
            files = mapped(pane.editor_pid())
            expect_some(f"text mode ({case})", files, r"libncursesw")
            expect_none(f"text mode ({case})", files, WINDOW_LIBRARIES + "|" + BRIDGE_LIBRARIES)
            finish_in_terminal(pane)
        finally:
            pane.stop()


def window(binary, root, env):
    editor = editor_e2e.Editor(binary, root)
    for name in NO_BUS:
        editor.env.pop(name, None)
    editor.env.update(env)
    editor_e2e.sample(editor, editor.home)
    editor.open()
    return editor


def close_window(editor):
    editor_e2e.send_close_request(editor.window)
    expect("exit status", editor.exit_status(), 0)


# The window without an accessibility bus, or with one and NO_AT_BRIDGE=1, maps none of the
# bridge's libraries, and the window none of text mode's.
def window_without_bridge(binary, root):
    for case, env in (("no bus", {}),
                      ("NO_AT_BRIDGE", {"DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent",
                                        "NO_AT_BRIDGE": "1"})):
        editor = window(binary, root / case.replace(" ", "_"), env)
        try:
            files = mapped(editor.process.pid)
            expect_some(f"the window ({case})", files, WINDOW_LIBRARIES)
            expect_none(f"the window ({case})", files, BRIDGE_LIBRARIES + "|" + TEXT_LIBRARIES)
            close_window(editor)
            expect(f"standard error ({case})", editor.stderr(), editor_e2e.read_from_home(editor))
        finally:
            editor.stop()


def program_copy(binary, folder, modules):
    """The program alone in `folder`, with the modules named (a name mapped to None is an
    empty file of that name: a broken module)."""
    folder.mkdir(parents=True)
    copy = folder / "vimborc-editor"
    shutil.copy(binary, copy)
    for name, broken in modules.items():
        if broken:
            (folder / name).write_bytes(b"")
        else:
            shutil.copy(pathlib.Path(binary).parent / name, folder / name)
    return str(copy)


# The window's module missing or broken: one line, and the editor goes on in the terminal;
# without a terminal it has nothing to show and ends.
def window_module_missing(binary, root):
    for case, modules in (("missing", {TEXT_MODULE: False}),
                          ("broken", {WINDOW_MODULE: True, TEXT_MODULE: False})):
        copy = program_copy(binary, root / case / "bin", modules)
        pane = text_e2e.Pane(copy, root / case / "terminal")
        try:
            in_terminal(pane, display=os.environ["DISPLAY"])
            finish_in_terminal(pane)
            lines = pane.stderr().splitlines()
            if not re.fullmatch(r"vimborc-editor: cannot load the window: .*"
                                + re.escape(WINDOW_MODULE) + r".*; the editor goes on in the "
                                r"terminal", lines[0]):
                raise Failure(f"{case}: the first line of standard error is {lines[0]!r}")
        finally:
            pane.stop()
        editor = editor_e2e.Editor(copy, root / case / "desktop")
        editor.start()
        expect(f"exit status without a terminal ({case})", editor.exit_status(), 1)
        errors = editor.stderr().splitlines()
        if len(errors) != 1 or not errors[0].endswith("; there is nothing to show"):
            raise Failure(f"{case}: standard error without a terminal is {errors!r}")


# Text mode's module missing or broken, in a terminal without a display: one line, and the
# editor, with nothing to show, ends.
def text_module_missing(binary, root):
    for case, modules in (("missing", {WINDOW_MODULE: False}),
                          ("broken", {WINDOW_MODULE: False, TEXT_MODULE: True})):
        copy = program_copy(binary, root / case / "bin", modules)
        pane = text_e2e.Pane(copy, root / case / "terminal")
        try:
            pane.start()
            expect(f"exit status ({case})", pane.exit_status(), 1)
            errors = pane.stderr().splitlines()
            if len(errors) != 1 or not re.fullmatch(
                    r"vimborc-editor: cannot load text mode: .*" + re.escape(TEXT_MODULE)
                    + r".*; there is nothing to show", errors[0]):
                raise Failure(f"{case}: standard error is {errors!r}")
        finally:
            pane.stop()


# The bridge's module missing while a bus is named: one line, and the window works without it.
def bridge_module_missing(binary, root):
    for case, modules in (("missing", {WINDOW_MODULE: False}),
                          ("broken", {WINDOW_MODULE: False, BRIDGE_MODULE: True})):
        copy = program_copy(binary, root / case / "bin", modules)
        editor = window(copy, root / case / "run",
                        {"DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent"})
        try:
            expect_none(f"the window ({case})", mapped(editor.process.pid), BRIDGE_LIBRARIES)
            editor.click(editor_e2e.OK_BUTTON)
            expect("exit status", editor.exit_status(), 0)
            errors = editor.stderr().splitlines()
            bridge_lines = [line for line in errors if "cannot load" in line]
            if len(bridge_lines) != 1 or not re.fullmatch(
                    r"vimborc-editor: cannot load the accessibility bridge: .*"
                    + re.escape(BRIDGE_MODULE) + r".*; the window goes on without it",
                    bridge_lines[0]):
                raise Failure(f"{case}: standard error is {errors!r}")
            if editor.written() is None:
                raise Failure(f"{case}: OK wrote nothing")
        finally:
            editor.stop()


SCENARIOS = {f.__name__: f for f in (text_mode, window_without_bridge, window_module_missing,
                                     text_module_missing, bridge_module_missing)}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in SCENARIOS:
        sys.exit(f"usage: modules_e2e.py {{{'|'.join(SCENARIOS)}}} EDITOR_BINARY")
    with tempfile.TemporaryDirectory(prefix="modules-e2e-") as root:
        try:
            SCENARIOS[sys.argv[1]](os.path.abspath(sys.argv[2]), pathlib.Path(root))
        except Failure as failure:
            print(f"FAIL ({sys.argv[1]}): {failure}", file=sys.stderr)
            return 1
    print(f"ok ({sys.argv[1]})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
