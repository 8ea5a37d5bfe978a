#!/usr/bin/python3
"""Runs the real editor on the X server in $DISPLAY and acts on it as a user would, with
xdotool. One scenario per call:  editor_e2e.py SCENARIO EDITOR_BINARY

Each run gets its own temporary HOME, working directory and VIMBORC_OUTPUT, and checks the
exit status, standard error byte for byte and the bytes written. Every wait has a deadline,
so a hang fails the scenario instead of blocking it.
"""
import os
import pathlib
import resource
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "shared"))
from expected import expected_ok_with  # noqa: E402
from waiting import Failure, expect, waiter  # noqa: E402

DATA = pathlib.Path(__file__).resolve().parent / "data"
TITLE = ".vimborc editor"
TIMEOUT = 10.0
# Starting and ending take far longer under a runner such as valgrind, the more so on a
# loaded machine.
RUNNER_TIMEOUT = 90.0 if os.environ.get("EDITOR_RUNNER") else TIMEOUT

# Window coordinates in the window's units (at scale 1, pixels). The panel fills the window; a page's origin lies at (15, 39): the tab
# view at 5, its tab row of 24 and the page inset by 10.
OK_BUTTON = (35, 375)
CANCEL_BUTTON = (95, 375)
FIRST_TAB = (20, 17)
MEGS_ENTRY = (175, 69)
DRIVE_B_TYPE = (175, 179)
DRIVE_B_BOX = (272, 179)
BOOT_UNIT = (175, 309)
IPS_ENTRY = (185, 94)


eventually = waiter(TIMEOUT)


def xdotool(*args):
    done = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True,
                          timeout=TIMEOUT)
    return done.stdout


def mapped_windows():
    """Every mapped window on the screen, menus and tooltips included."""
    screen = display.Display()
    found = set()
    stack = [screen.screen().root]
    while stack:
        for child in stack.pop().query_tree().children:
            if child.get_attributes().map_state == X.IsViewable:
                found.add(child.id)
            stack.append(child)
    screen.close()
    return found


class Editor:
    """One run of the editor in its own temporary folders."""

    def __init__(self, binary, root):
        self.binary = binary
        self.home = root / "home"
        self.work = root / "work"
        self.output = root / "out" / ".vimborc"
        self.errors = root / "stderr"
        for folder in (self.home, self.work, self.output.parent):
            folder.mkdir(parents=True)
        self.env = dict(os.environ, HOME=str(self.home), VIMBORC_OUTPUT=str(self.output))
        # The desktop that runs the tests does not choose the scale; a scenario may.
        for name in ("VIMBORC_SCALE", "GDK_SCALE"):
            self.env.pop(name, None)
        self.scale = 1
        self.arguments = []
        self.process = None
        self.window = None

    def start(self, errors=None, preexec=None):
        """Standard error goes to self.errors unless `errors` (a file descriptor) is given."""
        with open(self.errors, "wb") as caught:
            # EDITOR_RUNNER runs the editor under another program, such as valgrind.
            runner = shlex.split(os.environ.get("EDITOR_RUNNER", ""))
            self.process = subprocess.Popen(runner + [self.binary, *self.arguments], cwd=self.work, env=self.env,
                                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                            stderr=caught if errors is None else errors,
                                            preexec_fn=preexec)

    def open(self, **start):
        """Starts the editor and waits until its window is shown and has the keyboard."""
        self.start(**start)
        self.window = eventually(self.find_window, "the editor's window", RUNNER_TIMEOUT)
        xdotool("windowfocus", "--sync", self.window)

    def find_window(self):
        if self.process.poll() is not None:
            raise Failure(f"the editor ended with {self.process.returncode}: {self.stderr()!r}")
        found = xdotool("search", "--onlyvisible", "--name", f"^{TITLE}$").split()
        return found[0] if found else None

    def find_window_besides(self, other):
        """A finder of this editor's window while another editor's, `other`, is shown."""
        def found():
            windows = set(xdotool("search", "--onlyvisible", "--name", f"^{TITLE}$").split())
            windows.discard(other)
            return windows.pop() if windows else None
        return found

    def click(self, position):
        x, y = (int(v * self.scale) for v in position)
        xdotool("mousemove", "--window", self.window, x, y, "click", "1")

    def size(self):
        shell = dict(line.split("=", 1) for line in
                     xdotool("getwindowgeometry", "--shell", self.window).split())
        return int(shell["WIDTH"]), int(shell["HEIGHT"])

    def key(self, *keys):
        xdotool("key", "--delay", "20", *keys)

    def pick(self, position, *keys):
        """Opens a pop-up and picks an item with the keyboard, once its menu is mapped."""
        before = mapped_windows()
        self.click(position)
        menu = eventually(lambda: mapped_windows() - before, "the pop-up menu")
        self.key(*keys)
        eventually(lambda: not menu & mapped_windows(), "the pop-up menu to close")

    def replace_text(self, position, text):
        self.click(position)
        self.key("ctrl+a")
        xdotool("type", "--delay", "20", "--", text)

    def exit_status(self):
        try:
            return self.process.wait(timeout=RUNNER_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure("the editor did not exit")

    def stderr(self):
        return self.errors.read_text()

    def written(self):
        return self.output.read_bytes() if self.output.exists() else None

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def expect_end(editor, status, written, stderr):
    expect("exit status", editor.exit_status(), status)
    expect("standard error", editor.stderr(), stderr)
    expect("the file written", editor.written(), written)


def read_from_home(editor):
    return ("could not open file '.vimborc', trying home directory.\n"
            f"# using rc file '{editor.home}/.vimborc'.\n")


def send_close_request(window_id):
    """What a window manager's close box does: the WM_DELETE_WINDOW client message."""
    screen = display.Display()
    window = screen.create_resource_object("window", int(window_id))
    message = protocol.event.ClientMessage(
        window=window, client_type=screen.intern_atom("WM_PROTOCOLS"),
        data=(32, [screen.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    screen.sync()
    screen.close()


def sample(editor, folder):
    shutil.copy(DATA / "sample.vimborc", folder / ".vimborc")


def ok_by_mouse(editor):
    sample(editor, editor.home)
    editor.open()
    editor.click(OK_BUTTON)
    expect_end(editor, 0, (DATA / "expected_ok.vimborc").read_bytes(), read_from_home(editor))


def ok_by_enter(editor):
    sample(editor, editor.work)
    editor.open()
    editor.key("Return")
    expect_end(editor, 0, (DATA / "expected_ok.vimborc").read_bytes(),
               "# using rc file '.vimborc'.\n")


def cancel(editor):
    sample(editor, editor.home)
    editor.open()
    editor.click(CANCEL_BUTTON)
    expect_end(editor, 0, None, read_from_home(editor))


def close_box(editor):
    sample(editor, editor.home)
    editor.open()
    send_close_request(editor.window)
    expect_end(editor, 0, None, read_from_home(editor))


# A real file's lines the editor does not show (thirty-two directives it does not know,
# comments) follow its layout after "OK", in their order.
def keeps_other_lines(editor):
    shutil.copy(DATA / "realistic.vimborc", editor.home / ".vimborc")
    editor.open()
    editor.click(OK_BUTTON)
    expect_end(editor, 0, (DATA / "expected_realistic.vimborc").read_bytes(),
               read_from_home(editor))


# Typed values, menu choices and a box on two pages reach the file. A click opens a menu
# with its marked item under the pointer, where the keys start from.
def edits(editor):
    sample(editor, editor.home)
    editor.open()
    editor.replace_text(MEGS_ENTRY, "64")
    editor.pick(DRIVE_B_TYPE, "Up", "Return")  # from 3.5" 720 KB to 5.25" 1.2 MB
    editor.click(DRIVE_B_BOX)
    editor.pick(BOOT_UNIT, "Up", "Return")  # from C: to A:
    editor.click(FIRST_TAB)
    editor.key("Right")
    editor.replace_text(IPS_ENTRY, "2500000")
    editor.click(OK_BUTTON)
    expect_end(editor, 0, (DATA / "expected_edited.vimborc").read_bytes(),
               read_from_home(editor))


# SIGINT, SIGTERM and SIGHUP close the window as "Cancel" does; one that comes while a
# failed save's alert is shown is carried out once the alert is answered.
def signals(editor):
    sample(editor, editor.home)
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        editor.open()
        editor.process.send_signal(number)
        expect_end(editor, 0, None, read_from_home(editor))
    target = editor.work / "no" / ".vimborc"
    editor.env["VIMBORC_OUTPUT"] = str(target)
    editor.open()
    editor.click(OK_BUTTON)
    alert = eventually(lambda: sorted(client_windows() - {editor.window}), "the alert")[0]
    editor.process.send_signal(signal.SIGTERM)
    time.sleep(0.5)  # time the request would need to end the program, were it not held
    expect("editor waits for the alert", editor.process.poll(), None)
    xdotool("windowfocus", "--sync", alert)
    editor.key("Return")
    failure = f"could not save {target}: No such file or directory.\n"
    expect_end(editor, 0, None, read_from_home(editor) + failure)


# Every setting of the three pages changed with the keyboard alone, from the first field
# on: Tab reaches each control in reading order, Space ticks, a pop-up opens on Down,
# Alt+Down or Space and a digit or letter moves in it, and Space on "OK" saves.
def keyboard_only(editor):
    sample(editor, editor.home)
    editor.open()

    def replace(text):
        editor.key("ctrl+a")
        xdotool("type", "--delay", "20", "--", text)

    replace("64")
    editor.key("Tab")
    replace("/dev/fd1")
    editor.key("Tab", "Down", "3", "Return")  # the next type after the marked one with 3
    editor.key("Tab", "space")  # drive A ejected
    editor.key("Tab")
    replace("b2.img")
    editor.key("Tab", "alt+Down", "5", "space", "Tab", "space")  # 5.25", inserted
    editor.key("Tab")
    replace("c2.img")
    editor.key("Tab", "space", "1", "Return")  # after the marked " 30 MB", "112 MB"
    editor.key("Tab")
    replace("/dev/sr0")
    editor.key("Tab", "space", "Tab", "Down", "a", "Return")  # CD-ROM ejected, boot from A
    editor.key("ctrl+Tab")
    for text in ("emu2.log", "2000000", "100000", "20", "400"):
        replace(text)
        editor.key("Tab")
    editor.key("ctrl+Tab")
    for text in ("vga2.bin", "bios2.bin", "0xe0000"):
        replace(text)
        editor.key("Tab")
    editor.key("space")  # on "OK"
    expect_end(editor, 0, (DATA / "expected_keyboard.vimborc").read_bytes(),
               read_from_home(editor))


def no_home(editor):
    sample(editor, editor.work)
    del editor.env["HOME"]
    screen = display.Display()
    screen.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    screen.sync()
    editor.start()
    expect_end(editor, 1, None, "could not get environment variable 'HOME'.\n")
    screen.sync()
    events = [screen.next_event() for _ in range(screen.pending_events())]
    expect("windows mapped", [e for e in events if e.type == X.MapNotify], [])


def diagnostics(editor):
    (editor.work / ".vimborc").write_text(
        "megs: 32, 64\n"
        "boot: A\n"
        "floppya: 2_88=x, status=ejected\n"
        "mouse: enabled=1\n")
    editor.open()
    editor.click(CANCEL_BUTTON)
    expect_end(editor, 0, None,
               "# using rc file '.vimborc'.\n"
               ".vimborc: megs directive: wrong # args.\n"
               ".vimborc: boot directive with unknown boot device 'A'.\n"
               "          use 'a', or 'c'.\n"
               ".vimborc: floppya attribute '2_88=x' not understood.\n")


def client_windows():
    """The editor's own windows (a window manager's frames and a tooltip have no class)."""
    return set(xdotool("search", "--onlyvisible", "--classname", "^vimborc-editor$").split())


def visible_windows():
    return set(xdotool("search", "--onlyvisible", "--name", "").split())


def answer_alert(editor, before):
    """Waits for a window shown since `before` (the alert), and presses its button."""
    alerts = lambda: sorted(visible_windows() - before - {editor.window})
    alert = eventually(alerts, "the alert")[0]
    xdotool("windowfocus", "--sync", alert)
    editor.key("Return")
    eventually(lambda: not alerts(), "the alert to close")
    expect("editor still running", editor.process.poll(), None)


def save_fails(editor, before, failure, written):
    """Presses "OK", whose save fails with `failure`; answers the alert, then "Cancel"."""
    editor.click(OK_BUTTON)
    eventually(lambda: editor.stderr().endswith(failure), "the save's diagnostic")
    answer_alert(editor, before)
    editor.click(CANCEL_BUTTON)
    expect_end(editor, 0, written, read_from_home(editor) + failure)


# A save that cannot be done keeps the window; the user dismisses the alert and cancels.
def missing_folder(editor):
    sample(editor, editor.home)
    target = editor.work / "no" / ".vimborc"
    editor.env["VIMBORC_OUTPUT"] = str(target)
    editor.open()
    failure = f"could not save {target}: No such file or directory.\n"
    save_fails(editor, visible_windows(), failure, None)
    expect("the folder", target.parent.exists(), False)


# Standard error is a pipe nobody reads: the diagnostics are lost, the editor is not.
def closed_stderr(editor):
    sample(editor, editor.home)
    read_end, write_end = os.pipe()
    os.close(read_end)
    try:
        editor.open(errors=write_end)
    finally:
        os.close(write_end)
    editor.click(OK_BUTTON)
    expect("exit status", editor.exit_status(), 0)
    expect("the file written", editor.written(), (DATA / "expected_ok.vimborc").read_bytes())


# A file-size limit below the file's size: the save fails with "File too large" and the
# window stays, instead of the signal ending the editor.
def file_size_limit(editor):
    sample(editor, editor.home)
    editor.output.write_bytes(b"old\n")
    limit = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (600, 600))
    editor.open(preexec=limit)
    failure = f"could not save {editor.output}: File too large.\n"
    save_fails(editor, visible_windows(), failure, b"old\n")


USER_ID = 65534  # the unprivileged user the editor runs as when the tests run as root


def as_ordinary_user(editor):
    """Arranges for the editor to run as an ordinary user and gives the preexec function.
    As root, its folders and a copy of the program go to the unprivileged user; as another
    user, the editor runs as that user, who is ordinary already."""
    if os.geteuid() != 0:
        return None
    root = editor.home.parent
    os.chmod(root, 0o755)
    for folder in (editor.home, editor.work, editor.output.parent):
        os.chown(folder, USER_ID, USER_ID)
    # The build folder may be out of the user's reach; a copy of the program is not.
    copy = root / "vimborc-editor"
    shutil.copy(editor.binary, copy)
    os.chmod(copy, 0o755)
    # With the modules it opens from beside it.
    for module in pathlib.Path(editor.binary).parent.glob("vimborc-editor-*.so"):
        shutil.copy(module, root / module.name)
        os.chmod(root / module.name, 0o644)
    editor.binary = str(copy)
    # So may the leak checker's suppressions (in a sanitizer build).
    options = editor.env.get("LSAN_OPTIONS", "").split(":")
    for i, option in enumerate(options):
        if option.startswith("suppressions="):
            kept = root / "lsan.supp"
            shutil.copy(option.split("=", 1)[1], kept)
            os.chmod(kept, 0o644)
            options[i] = f"suppressions={kept}"
    editor.env["LSAN_OPTIONS"] = ":".join(options)

    def drop():
        os.setgroups([])
        os.setgid(USER_ID)
        os.setuid(USER_ID)
    return drop


# As an ordinary user, a write-protected file is not replaced: the save fails as every
# failed save does, and the window stays.
def write_protected(editor):
    sample(editor, editor.home)
    drop = as_ordinary_user(editor)
    editor.output.write_bytes(b"old\n")
    if drop is not None:
        os.chown(editor.output, USER_ID, USER_ID)
    os.chmod(editor.output, 0o444)
    before = visible_windows()
    editor.open(preexec=drop)
    failure = f"could not save {editor.output}: Permission denied.\n"
    save_fails(editor, before, failure, b"old\n")
    expect("backup", editor.output.with_name(".vimborc.bak").exists(), False)


# As an ordinary user, another user's file that anyone may write is saved and stays that
# user's; its old content goes to the backup.
def other_users_file(editor):
    if os.geteuid() != 0:
        print("skipped: making another user's file needs root")
        return
    sample(editor, editor.home)
    drop = as_ordinary_user(editor)
    editor.output.write_bytes(b"old\n")
    os.chmod(editor.output, 0o666)
    editor.open(preexec=drop)
    editor.click(OK_BUTTON)
    expect_end(editor, 0, (DATA / "expected_ok.vimborc").read_bytes(), read_from_home(editor))
    expect("owner", editor.output.stat().st_uid, 0)
    expect("backup", editor.output.with_name(".vimborc.bak").read_bytes(), b"old\n")


def press_in_alert(editor, before, *keys):
    """Waits for the alert shown since `before`, gives it `keys` and waits for it to close."""
    alerts = lambda: sorted(visible_windows() - before - {editor.window})
    alert = eventually(alerts, "the alert")[0]
    xdotool("windowfocus", "--sync", alert)
    editor.key(*keys)
    eventually(lambda: not alerts(), "the alert to close")


# The emulator rewrites the file while the editor is open: "OK" asks first. Enter and
# Escape answer "Cancel" and keep the window; "Replace" saves, the emulator's content
# going to the backup.
def changed_meanwhile(editor):
    sample(editor, editor.home)
    editor.output.write_bytes(b"old\n")
    before = visible_windows()
    editor.open()
    editor.output.write_bytes(b"the emulator's\n")
    for answer in ("Return", "Escape"):
        editor.key("Return")
        press_in_alert(editor, before | {editor.window}, answer)
        expect("editor still running after " + answer, editor.process.poll(), None)
        expect("the file after " + answer, editor.written(), b"the emulator's\n")
    editor.key("Return")
    press_in_alert(editor, before | {editor.window}, "shift+Tab", "space")
    expect_end(editor, 0, (DATA / "expected_ok.vimborc").read_bytes(), read_from_home(editor))
    expect("backup", editor.output.with_name(".vimborc.bak").read_bytes(), b"the emulator's\n")


# Two editors on one file, "OK" pressed in both: the first one's save goes through, the
# second one finds the file changed and asks instead of writing over it.
def two_editors(editor):
    sample(editor, editor.home)
    editor.output.write_bytes(b"old\n")
    second = Editor(editor.binary, editor.home.parent / "second")
    second.env["VIMBORC_OUTPUT"] = str(editor.output)
    shutil.copy(DATA / "sample.vimborc", second.home / ".vimborc")
    try:
        before = visible_windows()
        editor.open()
        second.start()
        second.window = eventually(second.find_window_besides(editor.window),
                                   "the second editor's window")
        # Side by side, so that each one's clicks reach that one; the keys go where the
        # focus is.
        xdotool("windowmove", "--sync", second.window, 500, 0)
        xdotool("windowfocus", "--sync", second.window)
        second.replace_text(MEGS_ENTRY, "64")
        windows = visible_windows()
        # The second one saves only once the first has: it then finds the file changed
        # since it read it, and asks.
        xdotool("windowfocus", "--sync", editor.window, "key", "Return")
        expect("the first editor's exit", editor.exit_status(), 0)
        xdotool("windowfocus", "--sync", second.window, "key", "Return")
        press_in_alert(second, windows - {editor.window}, "Return")
        expect("the file written", editor.written(), (DATA / "expected_ok.vimborc").read_bytes())
        expect("backup", editor.output.with_name(".vimborc.bak").read_bytes(), b"old\n")
        second.click(CANCEL_BUTTON)
        expect("the second editor's exit", second.exit_status(), 0)
        expect("the file at the end", editor.written(),
               (DATA / "expected_ok.vimborc").read_bytes())
    finally:
        second.stop()


# A disk whose size matches a row but whose layout differs keeps its layout when "OK" is
# pressed without touching the size.
def geometry(editor):
    ours, row = b"cyl=615, heads=6, spt=17", b"cyl=512, heads=8, spt=63"
    (editor.home / ".vimborc").write_bytes((DATA / "sample.vimborc").read_bytes().replace(
        ours, row))
    editor.open()
    editor.click(OK_BUTTON)
    expect_end(editor, 0, (DATA / "expected_ok.vimborc").read_bytes().replace(ours, row),
               read_from_home(editor))


# Reading fails after the "diskc" line: the shown window says so, and "OK" still saves
# what was read.
def read_error(editor):
    sample(editor, editor.home)
    content = (editor.home / ".vimborc").read_bytes()
    editor.env["LD_PRELOAD"] = os.environ["READ_ERROR_SHIM"]
    editor.env["READ_FAILS_AT"] = str(content.index(b"cdromd:"))
    # The shim comes before the sanitizer's runtime in the list of loaded libraries.
    asan = editor.env.get("ASAN_OPTIONS", "")
    editor.env["ASAN_OPTIONS"] = f"{asan}:verify_asan_link_order=0".lstrip(":")
    before = visible_windows()
    editor.open()
    answer_alert(editor, before)
    xdotool("windowfocus", "--sync", editor.window)
    editor.click(OK_BUTTON)
    expect_end(editor, 0, (DATA / "expected_read_error.vimborc").read_bytes(),
               read_from_home(editor) + f"could not read file '{editor.home}/.vimborc'.\n")


def load_resources(text):
    """What a desktop does at log-in: its resources go onto the screen with xrdb."""
    subprocess.run(["xrdb", "-merge"], input=text, text=True, check=True, timeout=TIMEOUT)


# A desktop at scale 2 says so with Xft.dpi: the window doubles, and "OK", clicked where it
# now is, still writes the file.
def desktop_scale(editor):
    load_resources("Xft.dpi: 192\n")
    sample(editor, editor.home)
    editor.scale = 2
    editor.open()
    expect("window size", editor.size(), (962, 802))
    editor.click(OK_BUTTON)
    expect_end(editor, 0, (DATA / "expected_ok.vimborc").read_bytes(), read_from_home(editor))


# Enter presses the focused button ("Cancel" writes nothing, "OK" saves), "OK" from a
# field, and in an open menu picks (the next Enter saves what was picked).
def enter_presses(editor):
    sample(editor, editor.home)
    cases = (
        ("on Cancel", ("shift+Tab", "shift+Tab", "Return"), None),
        ("on OK", ("shift+Tab", "shift+Tab", "shift+Tab", "Return"), expected_ok_with()),
        ("in a field", ("Return",), expected_ok_with()),
        ("in an open menu", None, expected_ok_with([("720k=b.img", "1_2=b.img")])),
    )
    for what, keys, written in cases:
        editor.output.unlink(missing_ok=True)
        editor.open()
        if keys is None:
            editor.pick(DRIVE_B_TYPE, "Up", "Return")
            editor.key("Return")
        else:
            editor.key(*keys)
        expect(f"{what}: exit status", editor.exit_status(), 0)
        expect(f"{what}: the file written", editor.written(), written)


# Keys sent with no delay after a page key go to the new page's first field, whose text
# they replace, however far the window's thread is behind (run under load, too).
def type_ahead(editor):
    sample(editor, editor.home)
    editor.open()
    xdotool("key", "--delay", "0", "ctrl+Tab", "z", "z", "Return")
    expect_end(editor, 0, expected_ok_with([("log: emu.log", "log: zz")]), read_from_home(editor))


def frame_extents(window):
    """The window manager's frame around the window: left, right, top, bottom (0 without)."""
    screen = display.Display()
    try:
        extents = screen.create_resource_object("window", int(window)).get_full_property(
            screen.intern_atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType)
        return tuple(extents.value) if extents else (0, 0, 0, 0)
    finally:
        screen.close()


def screen_size():
    screen = display.Display()
    try:
        root = screen.screen()
        return root.width_in_pixels, root.height_in_pixels
    finally:
        screen.close()


# At each scale the whole window lies on the screen, its frame too where a window manager
# draws one; where the desktop's scale makes it too large for the screen, it is drawn at a
# smaller one and says so in one line.
def placement(editor):
    sample(editor, editor.home)
    width, height = screen_size()
    for scale in ("1", "1.5", "2"):
        editor.env["VIMBORC_SCALE"] = scale
        editor.open()
        managed = bool(os.environ.get("XVFB_WM"))
        seen = []

        def measured():
            """Where the window and its frame stand, once a window manager has framed it."""
            shell = dict(line.split("=", 1) for line in
                         xdotool("getwindowgeometry", "--shell", editor.window).split())
            frame = frame_extents(editor.window) if managed else (0, 0, 0, 0)
            seen.append(tuple(int(shell[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")) + frame)
            return managed and frame == (0, 0, 0, 0)

        def on_screen():
            """The last two looks agree (the window manager has done placing it) and show
            the window wholly on the screen."""
            if measured() or len(seen) < 2 or seen[-1] != seen[-2]:
                return False
            x, y, w, h, left, right, top, bottom = seen[-1]
            return (x - left >= 0 and y - top >= 0 and x + w + right <= width and
                    y + h + bottom <= height)

        try:
            eventually(on_screen, "the window wholly on the screen", 3.0)
        except Failure:
            raise Failure(f"at scale {scale}: the window and its frame (x, y, w, h, left, "
                          f"right, top, bottom) at {seen[-1]}, not wholly on {width} x {height}")
        x, y, w, h, left, right, top, bottom = seen[-1]
        place = f"at scale {scale}: {w} x {h} at {x},{y}, frame {left},{right},{top},{bottom}"
        wanted = (round(481 * float(scale)), round(401 * float(scale)))
        scaled_down = (w, h) != wanted
        if not scaled_down:
            expect(f"{place}: its place", (x - left, y - top) == (300, 200),
                   wanted[0] + 10 <= width - 300 and wanted[1] + 40 <= height - 200)
        editor.key("Escape")
        expect(f"{place}: exit status", editor.exit_status(), 0)
        # The next one is placed on a screen this one has left, as a user would start it.
        eventually(lambda: not xdotool("search", "--name", f"^{TITLE}$").split(),
                   "the window to be gone")
        lines = editor.stderr()[len(read_from_home(editor)):].splitlines()
        expect(f"{place}: what it said", [line.split(" scale ")[0] for line in lines],
               ["vimborc-editor: the window is drawn at"] if scaled_down else [])
    expect("the file written", editor.written(), None)


# A bad value of the editor's own variable is reported in one line and the next source,
# here the resource, decides; an empty GDK_SCALE counts as unset.
def bad_scale(editor):
    load_resources("Xft.antialias: 1\nXft.dpi: 144\n")
    sample(editor, editor.home)
    editor.env.update(VIMBORC_SCALE="big", GDK_SCALE="")
    editor.scale = 1.5
    editor.open()
    expect("window size", editor.size(), (722, 602))
    editor.click(CANCEL_BUTTON)
    expect_end(editor, 0, None, read_from_home(editor) +
               'vimborc-editor: ignoring VIMBORC_SCALE "big": not a number above zero\n')


# A FILE on the command line is the file edited: read, and written by "OK" (created when it
# did not exist), with VIMBORC_OUTPUT unset; a name after "--" may start with "-".
def file_argument(editor):
    del editor.env["VIMBORC_OUTPUT"]
    machine = editor.work / "machine"
    machine.mkdir()
    sample(editor, machine)
    (editor.work / ".vimborc").write_bytes(b"megs: 128\n")
    editor.arguments = ["machine/.vimborc"]
    editor.open()
    editor.click(OK_BUTTON)
    expect("exit status", editor.exit_status(), 0)
    expect("the file named", (machine / ".vimborc").read_bytes(),
           (DATA / "expected_ok.vimborc").read_bytes())
    expect("the folder's own file", (editor.work / ".vimborc").read_bytes(), b"megs: 128\n")
    expect("standard error", editor.stderr(), f"# using rc file '{machine}/.vimborc'.\n")
    editor.arguments = ["--", "-new.vimborc"]
    editor.open()
    editor.click(OK_BUTTON)
    expect("exit status", editor.exit_status(), 0)
    created = editor.work / "-new.vimborc"
    expect("the file created", created.exists(), True)
    expect("standard error", editor.stderr(), f"no file '{created}' yet: \"OK\" creates it.\n")


# A FILE that exists but cannot be read, and wrong arguments, are one line on standard
# error before any window: nothing is shown or written.
def file_argument_refused(editor):
    drop = as_ordinary_user(editor)
    unreadable = editor.work / "unreadable"
    unreadable.write_bytes(b"megs: 64\n")
    if drop is not None:
        os.chown(unreadable, USER_ID, USER_ID)
    os.chmod(unreadable, 0)
    os.mkfifo(editor.work / "fifo")
    before = visible_windows()
    cases = [
        (["."], 1, 'vimborc-editor: cannot edit ".": it is a folder\n'),
        (["fifo"], 1, 'vimborc-editor: cannot edit "fifo": it is not a regular file\n'),
        (["unreadable"], 1, 'vimborc-editor: cannot edit "unreadable": Permission denied\n'),
        (["a", "b"], 2, 'vimborc-editor: more than one file: "a", "b"; the editor edits one file\n'),
        (["--", "a", "b"], 2,
         'vimborc-editor: more than one file: "a", "b"; the editor edits one file\n'),
        (["-q"], 2, 'vimborc-editor: unknown option "-q"; see vimborc-editor --help\n'),
    ]
    for arguments, status, line in cases:
        editor.arguments = arguments
        editor.start(preexec=drop)
        expect(f"{arguments}: status", editor.exit_status(), status)
        expect(f"{arguments}: standard error", editor.stderr(), line)
    expect("windows shown", visible_windows(), before)
    expect("files written", sorted(p.name for p in editor.work.iterdir()),
           ["fifo", "unreadable"])
    expect("output", editor.written(), None)


SCENARIOS = {f.__name__: f for f in (file_argument, file_argument_refused, ok_by_mouse, ok_by_enter, cancel, close_box, signals,
                                     edits, keyboard_only, no_home, diagnostics, missing_folder,
                                     read_error, desktop_scale, bad_scale, geometry,
                                     closed_stderr,
                                     file_size_limit, write_protected, other_users_file,
                                     changed_meanwhile, two_editors,
                                     keeps_other_lines, placement, enter_presses,
                                     type_ahead)}


def run(scenarios, program, failures=(Failure,)):
    """Runs the scenario named on the command line with a fresh Editor; the exit status."""
    if len(sys.argv) != 3 or sys.argv[1] not in scenarios:
        sys.exit(f"usage: {program} {{{'|'.join(scenarios)}}} EDITOR_BINARY")
    prefix = pathlib.Path(program).stem.replace("_", "-") + "-"
    # The scenarios' files are made as a user's usual umask makes them, whatever the caller's
    # (a root shell's 077 would keep the ordinary user a scenario drops to from reading them).
    os.umask(0o022)
    with tempfile.TemporaryDirectory(prefix=prefix) as root:
        editor = Editor(os.path.abspath(sys.argv[2]), pathlib.Path(root))
        try:
            scenarios[sys.argv[1]](editor)
        except failures as failure:
            print(f"FAIL ({sys.argv[1]}): {failure}", file=sys.stderr)
            return 1
        finally:
            editor.stop()
    print(f"ok ({sys.argv[1]})")
    return 0


def main():
    return run(SCENARIOS, "editor_e2e.py")


if __name__ == "__main__":
    sys.exit(main())
