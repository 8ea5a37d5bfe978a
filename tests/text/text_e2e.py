#!/usr/bin/python3
"""Runs the real editor in a terminal without an X display: a private tmux server (its own
socket, in the run's temporary folder) with one 80 x 24 pane, keys sent with send-keys, the
screen read with capture-pane.
One scenario per call:  text_e2e.py SCENARIO EDITOR_BINARY

Each run gets its own temporary HOME, working directory and VIMBORC_OUTPUT. A small shell
script in the pane runs the editor and then records its exit status and the terminal's
modes (stty) before and after, and prints a prompt. Every wait polls the screen with a
deadline, so a hang fails the scenario instead of blocking it.
"""
import os
import pathlib
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import unicodedata

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "shared"))
from expected import expected_ok_with  # noqa: E402
from waiting import Failure, expect, waiter  # noqa: E402

DATA = pathlib.Path(__file__).resolve().parent.parent / "e2e" / "data"
TIMEOUT = 15.0
PROMPT = "editor-done$"
SHELL_PROMPT = "shell$ "


eventually = waiter(TIMEOUT)


class Pane:
    """The editor in a pane of its own tmux server."""

    def __init__(self, binary, root, stderr_to_file=True):
        self.root = root
        self.home = root / "home"
        self.work = root / "work"
        self.output = root / "out" / ".vimborc"
        self.errors = root / "stderr"
        for folder in (self.home, self.work, self.output.parent):
            folder.mkdir(parents=True)
        self.socket = str(root / "tmux")
        self.binary = binary
        self.stderr_to_file = stderr_to_file
        self.variables = {"HOME": str(self.home), "VIMBORC_OUTPUT": str(self.output),
                          "LANG": "C.UTF-8"}
        self.started = False
        self.before_editor = ""  # shell lines the script runs just before the editor

    def tmux(self, *args, check=True):
        done = subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *args],
                              capture_output=True, text=True, timeout=TIMEOUT)
        if check and done.returncode != 0:
            raise Failure(f"tmux {' '.join(args)}: {done.stderr.strip()}")
        return done.stdout

    def exports(self):
        return "".join(f"export {name}={shlex.quote(value)}\n"
                       for name, value in self.variables.items())

    def start(self):
        exports = self.exports()
        redirect = f" 2>{shlex.quote(str(self.errors))}" if self.stderr_to_file else ""
        # EDITOR_RUNNER runs the editor under another program, such as valgrind.
        runner = os.environ.get("EDITOR_RUNNER", "")
        script = self.root / "run.sh"
        script.write_text(
            "unset DISPLAY\n" + exports +
            f"cd {shlex.quote(str(self.work))}\n"
            # A scenario may kill the editor with a signal that dumps core.
            "ulimit -c 0\n"
            f"stty -g > {self.root}/modes-before\n"
            + self.before_editor +
            f"{runner} {shlex.quote(self.binary)}{redirect}\n"
            f"echo $? > {self.root}/status\n"
            f"stty -g > {self.root}/modes-after\n"
            f"printf '%s' '{PROMPT}'\n"
            "sleep 600\n")
        self.open_pane(f"sh {script}")

    def start_shell(self):
        """An interactive shell with job control in the pane, its prompt SHELL_PROMPT."""
        script = self.root / "shell.sh"
        script.write_text("unset DISPLAY\n" + self.exports() +
                          f"cd {shlex.quote(str(self.work))}\n"
                          f"export PS1={shlex.quote(SHELL_PROMPT)}\n"
                          "exec bash --norc --noprofile -i\n")
        self.open_pane(f"sh {script}")
        self.wait_for(SHELL_PROMPT.strip(), "the shell's prompt")

    def open_pane(self, command):
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "TMUX", "STY")}
        done = subprocess.run(["tmux", "-u", "-S", self.socket, "-f", "/dev/null", "new-session",
                               "-d", "-x", "80", "-y", "24", "-s", "e2e", command],
                              env=environment, capture_output=True, text=True, timeout=TIMEOUT)
        if done.returncode != 0:
            raise Failure(f"tmux did not start: {done.stderr.strip()}")
        self.started = True

    def flags(self):
        """Whether the alternate screen, the cursor, the cursor keys and the mouse are on."""
        return self.tmux("display", "-p", "-t", "e2e",
                         "#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} "
                         "#{mouse_any_flag}").split()

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "e2e")

    def wait_for(self, text, what=None):
        return eventually(lambda: text in self.screen(), what or repr(text))

    def keys(self, *keys):
        for key in keys:
            self.tmux("send-keys", "-t", "e2e", key)

    def type(self, text):
        self.tmux("send-keys", "-t", "e2e", "-l", text)

    def click(self, text, button=0, on_row=""):
        """A press and a release of the button (0 primary, 1 middle, 2 secondary) on the
        middle of the text where the screen shows it first (on the row that also shows
        `on_row`), as an xterm reports them."""
        for row, line in enumerate(self.screen().split("\n")):
            col = line.find(text) if on_row in line else -1
            if col >= 0:
                break
        else:
            raise Failure(f"{text!r} is not on the screen")
        col += len(text) // 2
        # Pasted without brackets, each report reaches the terminal in one write, as a
        # terminal sends it; typed, its bytes could arrive apart on a loaded machine.
        for state in (button, 3):
            self.raw("\x1b[M" + chr(32 + state) + chr(33 + col) + chr(33 + row))

    def raw(self, data):
        """Bytes that reach the editor in one write, as a terminal sends one key's sequence."""
        self.tmux("set-buffer", "-b", "raw", data)
        self.tmux("paste-buffer", "-d", "-b", "raw", "-t", "e2e")

    def cursor(self):
        """The cursor's column and row, and whether it is shown."""
        x, y, shown = self.tmux("display", "-p", "-t", "e2e",
                                "#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return int(x), int(y), shown == "1"

    def editor_pid(self):
        pane = self.tmux("display", "-p", "-t", "e2e", "#{pane_pid}").strip()
        children = subprocess.run(["pgrep", "-P", pane], capture_output=True, text=True).stdout
        return int(children.split()[0]) if children.split() else None

    def exit_status(self):
        status = self.root / "status"
        eventually(status.exists, "the editor to exit")
        eventually(lambda: PROMPT in self.screen(), "the shell's prompt")
        return int(status.read_text())

    def restored(self):
        """The terminal is as the editor found it: modes, alternate screen, keys, mouse."""
        expect("terminal modes", (self.root / "modes-after").read_text(),
               (self.root / "modes-before").read_text())
        expect("alternate screen, cursor, cursor keys, mouse", self.flags(), ["0", "1", "0", "0"])

    def stderr(self):
        return self.errors.read_text()

    def written(self):
        return self.output.read_bytes() if self.output.exists() else None

    def stop(self):
        if self.started:
            self.tmux("kill-server", check=False)


def expect_end(pane, written, stderr):
    expect("exit status", pane.exit_status(), 0)
    pane.restored()
    expect("the file written", pane.written(), written)
    if stderr is not None:
        expect("standard error", pane.stderr(), stderr)


def read_from_home(pane):
    return ("could not open file '.vimborc', trying home directory.\n"
            f"# using rc file '{pane.home}/.vimborc'.\n")


def opened(pane):
    shutil.copy(DATA / "sample.vimborc", pane.home / ".vimborc")
    pane.start()
    pane.wait_for("RAM (MB) emulated", "the first page")
    screen = pane.screen()
    for shown in (".vimborc editor", "[Hardware Settings]", "System Settings", "/dev/fd0",
                  "[< OK >]", "Cancel"):
        if shown not in screen:
            raise Failure(f"{shown!r} is not on the screen:\n{screen}")


# Enter presses "OK" wherever the focus is, and writes what the X window writes.
def ok_by_enter(pane):
    opened(pane)
    pane.keys("Enter")
    expect_end(pane, (DATA / "expected_ok.vimborc").read_bytes(), read_from_home(pane))


# The lines the editor does not show are kept as in the X window.
def keeps_other_lines(pane):
    shutil.copy(DATA / "realistic.vimborc", pane.home / ".vimborc")
    pane.start()
    pane.wait_for("RAM (MB) emulated", "the first page")
    pane.keys("Enter")
    expect_end(pane, (DATA / "expected_realistic.vimborc").read_bytes(), read_from_home(pane))


# Every edit of the X scenario, made with the keyboard alone, gives the same bytes.
def edits(pane):
    opened(pane)
    pane.keys("End", "C-u")  # the focus starts in the first field, "RAM (MB) emulated"
    pane.type("64")
    pane.keys("Tab", "Tab", "Tab", "Tab", "Tab")  # to "Drive B Type"
    pane.keys("Space")
    pane.wait_for('5.25" 1.2 MB', "the open menu")
    pane.keys("Up", "Enter", "Tab", "Space")  # one above "3.5\" 720 KB"; then "Inserted"
    pane.keys("Tab", "Tab", "Tab", "Tab", "Tab", "Down")  # to "Boot Unit" and open it
    pane.wait_for("A: Floppy Drive", "the boot menu")
    pane.keys("Up", "Enter", "F6")
    pane.wait_for("[System Settings]", "the second page")
    pane.keys("Tab")  # from "Log file path" to "IPS"
    pane.keys("End", "C-u")
    pane.type("2500000")
    pane.wait_for("2500000")
    pane.keys("Enter")
    expect_end(pane, (DATA / "expected_edited.vimborc").read_bytes(), read_from_home(pane))


# Every setting of the three pages changed with the keyboard alone, each control reached
# with Tab from the one before it.
def every_setting(pane):
    opened(pane)

    def replace(text):
        pane.keys("End", "C-u")
        pane.type(text)
        pane.wait_for(text)

    def pick(*keys):
        pane.keys("Space")
        pane.wait_for("\u2518", "the open menu")  # its frame's lower right corner
        pane.keys(*keys, "Enter")
        eventually(lambda: "\u2518" not in pane.screen(), "the menu to close")

    replace("128")
    pane.keys("Tab")
    replace("a.img")
    pane.keys("Tab")
    pick("Down")  # from 3.5" 1.44 MB to 5.25" 1.2 MB
    pane.keys("Tab", "Space", "Tab")  # drive A ejected
    replace("bb.img")
    pane.keys("Tab")
    pick("Up", "Up")  # from 3.5" 720 KB to 3.5" 1.44 MB
    pane.keys("Tab", "Space", "Tab")  # drive B inserted
    replace("disk.img")
    pane.keys("Tab")
    pick("Down")  # from 30 MB to 46 MB
    pane.keys("Tab")
    replace("/dev/sr0")
    pane.keys("Tab", "Space", "Tab")  # the CD-ROM ejected
    pick("Up")  # the boot unit: from C: to A:
    pane.wait_for("A: Floppy Drive")
    pane.keys("F6")
    pane.wait_for("[System Settings]")
    for value in ("out.log", "2000000", "100000", "150", "600"):
        replace(value)
        pane.keys("Tab")
    pane.keys("F6")
    pane.wait_for("[Advanced Settings]")
    for value in ("vga.bin", "rom.bin", "0xe0000"):
        replace(value)
        pane.keys("Tab")
    pane.keys("Enter")
    changes = (("boot: c", "boot: a"), ("megs: 32", "megs: 128"),
               ("1_44=/dev/fd0, status=inserted", "1_2=a.img, status=ejected"),
               ("720k=b.img, status=ejected", "1_44=bb.img, status=inserted"),
               ('"c.img", cyl=615, heads=6', '"disk.img", cyl=940, heads=6'),
               ("dev=/dev/cdrom, status=inserted", "dev=/dev/sr0, status=ejected"),
               ("emu.log", "out.log"), ("delay: 250", "delay: 150"),
               ("delay: 500", "delay: 600"), ("interval: 300000", "interval: 100000"),
               ("ips: 1000000", "ips: 2000000"),
               ("file=bios.bin, address=0xf0000", "file=rom.bin, address=0xe0000"),
               ("vgaromimage: vgabios.bin", "vgaromimage: vga.bin"))
    expected = expected_ok_with(changes)
    expect_end(pane, expected, read_from_home(pane))


# The page keys switch pages from anywhere, going round; Left and Right on the tab row.
def pages(pane):
    opened(pane)
    for key, shown in (("C-NPage", "[System Settings]"), ("F6", "[Advanced Settings]"),
                       ("F6", "[Hardware Settings]"), ("S-F6", "[Advanced Settings]"),
                       ("C-PPage", "[System Settings]")):
        pane.keys(key)
        pane.wait_for(shown)
    pane.keys("BTab", "Left")  # from the page's first field to the tab row
    pane.wait_for("[Hardware Settings]")
    pane.wait_for("RAM (MB) emulated")
    pane.keys("Escape")
    expect_end(pane, None, read_from_home(pane))


# Only the primary button acts: the secondary one opens the menu with the about item (but
# not in a text field's entry), the middle one changes nothing; a click outside an open
# menu closes it. Each check that nothing happened is followed by a click whose effect
# shows, so that the screen has taken both.
def mouse(pane):
    opened(pane)
    pane.click("/dev/fd0", button=2)
    pane.click("Drive B Type", button=2)
    pane.wait_for("About .vimborc editor\u2026", "the context menu")
    pane.click("About .vimborc editor")
    pane.wait_for("[ I agree ]", "the about alert")
    pane.click("[ I agree ]")
    eventually(lambda: "I agree" not in pane.screen(), "the alert to close")
    pane.click("RAM (MB)", button=2)
    pane.wait_for("About .vimborc editor\u2026", "the context menu on a label")
    pane.click("CD-ROM DEV")
    eventually(lambda: "About .vimborc" not in pane.screen(), "the menu to close")
    pane.click("Inserted", button=1, on_row="Drive A Type")
    pane.click("Inserted", on_row="Drive B Type")
    eventually(lambda: pane.screen().count("[x] Inserted") == 3, "drive B ticked, A still")
    expect("still running", (pane.root / "status").exists(), False)
    pane.click("Cancel")
    expect_end(pane, None, read_from_home(pane))


# A UTF-8 path is typed, shown and written as it is.
def utf8(pane):
    opened(pane)
    pane.keys("Tab", "End", "C-u")  # drive A's path
    pane.type("/m\u00e9dia/\u65e5\u672c.img")
    # Followed by the mark of a path that names no file.
    pane.wait_for("Drive A dev/image path  /m\u00e9dia/\u65e5\u672c.img ")
    pane.keys("Left", "Left", "Left", "Left", "BSpace")
    pane.wait_for("/m\u00e9dia/\u65e5.img")
    pane.keys("Enter")
    expect("exit status", pane.exit_status(), 0)
    line = "floppya: 1_44=/m\u00e9dia/\u65e5.img, status=inserted\n".encode()
    if line not in (pane.written() or b""):
        raise Failure(f"{line!r} is not in the file written: {pane.written()!r}")


# An accent written as a mark of its own and a joined emoji are one character each: one
# Left passes the accented letter, one Backspace removes the whole family and leaves no
# piece of it on the screen.
def clusters(pane):
    opened(pane)
    pane.keys("Tab", "End", "C-u")  # drive A's path
    family = "\U0001F468\u200d\U0001F469\u200d\U0001F467"
    pane.type("e\u0301x" + family)
    pane.wait_for("\U0001F467", "the family typed")
    pane.keys("BSpace")
    eventually(lambda: not any(c in pane.screen() for c in ("\U0001F468", "\U0001F469",
                                                              "\U0001F467")),
               "the family gone from the screen")
    pane.keys("Left", "Left")
    pane.type("a")
    pane.keys("Enter")
    expect("exit status", pane.exit_status(), 0)
    line = "floppya: 1_44=ae\u0301x, status=inserted\n".encode()
    if line not in (pane.written() or b""):
        raise Failure(f"{line!r} is not in the file written: {pane.written()!r}")


# A path that will not work ends in a mark, and its reason is on the hint row while the
# field has the focus; "OK" saves it all the same.
def path_marks(pane):
    (pane.home / ".vimborc").write_text("floppya: 1_44=a.img, status=inserted\n"
                                        "diskc: file=c.img, cyl=615, heads=6, spt=17\n"
                                        "romimage: file=bios.bin, address=0xf0000\n")
    for name, size in (("a.img", 737280), ("c.img", 1000 * 16 * 63 * 512)):
        with open(pane.home / name, "wb") as image:
            image.truncate(size)
    pane.start()
    pane.wait_for("RAM (MB) emulated", "the first page")
    eventually(lambda: re.search(r"Drive A dev/image path  a\.img +!\n", pane.screen()),
               "Drive A's mark")
    expect("the hint row away from it", "Tab next" in pane.screen(), True)
    pane.keys("Tab")
    pane.wait_for("! a 737,280-byte image in a 1.44 MB drive", "Drive A's reason")
    # Drive C's image is no row's size: Ctrl+G, named on the hint row, gives the menu an
    # "Other" of the image's geometry and marks it.
    pane.keys("Tab", "Tab", "Tab", "Tab", "Tab", "Tab")
    pane.wait_for("Ctrl+G Use the Image's Size (Other: 1000 cylinders, 16 heads, 63 sectors)",
                  "Drive C's suggestion")
    expect("the size before Ctrl+G", "[ 30 MB v]" in pane.screen(), True)
    pane.keys("C-g")
    pane.wait_for("[Other  v]", "the image's size marked")
    eventually(lambda: not re.search(r"Drive C file path +c\.img +!", pane.screen()),
               "Drive C's mark gone")
    pane.keys("Tab", "Space")  # the size menu shows its new row, marked
    pane.wait_for("*Other", "the new row in the open menu")
    pane.keys("Escape")
    eventually(lambda: "*Other" not in pane.screen(), "the menu closed")
    pane.keys("F6", "F6")
    pane.wait_for("[Advanced Settings]")
    eventually(lambda: re.search(r"BIOS ROM path +bios\.bin +!\n", pane.screen()),
               "the BIOS ROM's mark")
    pane.keys("Enter")
    expect("exit status", pane.exit_status(), 0)
    for line in (b"floppya: 1_44=a.img, status=inserted\n", b"romimage: file=bios.bin,",
                 b'diskc: file="c.img", cyl=1000, heads=16, spt=63\n'):
        if line not in (pane.written() or b""):
            raise Failure(f"{line!r} is not in the file written: {pane.written()!r}")


# A flag, an emoji with a skin tone and Devanagari "ki" (a letter and its vowel sign) are
# one character each: Left passes each whole, Backspace and Delete remove each whole.
def graphemes(pane):
    opened(pane)
    flag, thumb, ki = "\U0001F1EB\U0001F1F7", "\U0001F44D\U0001F3FD", "\u0915\u093F"
    pane.keys("Tab")  # drive A's path, selected: typing replaces it
    pane.type(flag + thumb + ki)
    pane.wait_for("\u093F", "the characters typed")
    pane.keys("Left")
    pane.type("X")  # before ki
    pane.keys("Left", "Left")
    pane.type("Y")  # before the thumb
    pane.keys("End", "BSpace", "Home", "Delete")  # ki and the flag
    eventually(lambda: "\U0001F1EB" not in pane.screen(), "the flag gone")
    pane.keys("Enter")
    expect("exit status", pane.exit_status(), 0)
    line = f"floppya: 1_44=Y{thumb}X, status=inserted\n".encode()
    if line not in (pane.written() or b""):
        raise Failure(f"{line!r} is not in the file written: {pane.written()!r}")


# A wide character under the cursor at the field's right edge is drawn, not a blank cell.
def wide_at_edge(pane):
    # An image of the drive's size at that name, so the field has the width of one that
    # shows no mark.
    with open(pane.home / ("x" + "\u540d" * 30 + "e"), "wb") as image:
        image.truncate(737280)
    opened(pane)
    pane.keys("Tab", "Tab", "Tab", "Tab")  # drive B's path
    pane.type("x" + "\u540d" * 30 + "e")
    pane.wait_for("\u540de\n", "the value typed")
    pane.keys("Home", *["Right"] * 27)

    def under_cursor():
        x, y, _ = pane.cursor()
        cell = 0
        for char in pane.screen().split("\n")[y]:
            cells = 2 if unicodedata.east_asian_width(char) in "WF" else 1
            if cell <= x < cell + cells:
                return char
            cell += cells
        return ""

    eventually(lambda: under_cursor() == "\u540d" and pane.screen().count("\u540d") == 26,
               "the wide character under the cursor, at the field's edge")
    pane.keys("Escape")
    expect_end(pane, None, read_from_home(pane))


# In a Latin-1 locale the terminal gets Latin-1: a value's "é" as one byte, a character
# Latin-1 has not as "?" over its cells; a typed Latin-1 byte goes into the field as its
# character, and editing takes whole characters, so the file stays UTF-8.
def latin1_locale(pane):
    locales = pane.root / "locales"
    locales.mkdir()
    done = subprocess.run(["localedef", "-i", "en_US", "-f", "ISO-8859-1",
                           str(locales / "en_US.ISO-8859-1")], capture_output=True, text=True)
    if not (locales / "en_US.ISO-8859-1").exists():
        raise Failure(f"localedef could not make the locale: {done.stderr.strip()}")
    pane.variables.update({"LOCPATH": str(locales), "LANG": "en_US.ISO-8859-1"})
    (pane.home / ".vimborc").write_bytes((DATA / "sample.vimborc").read_bytes().replace(
        b"1_44=/dev/fd0", "1_44=/m\u00e9dia/\u65e5\u672c.img".encode()))
    raw = pane.root / "raw"
    # The editor starts once every byte it sends is recorded.
    pane.before_editor = f"until [ -e {shlex.quote(str(raw))} ]; do sleep 0.05; done\n"
    pane.start()
    pane.tmux("pipe-pane", "-O", "-t", "e2e", f"cat > {shlex.quote(str(raw))}")
    pane.wait_for("RAM (MB) emulated", "the first page")
    eventually(lambda: b"/m\xe9dia/??.img" in raw.read_bytes(), "the value drawn in Latin-1")
    pane.keys("Tab", "End", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace", "BSpace")
    pane.tmux("send-keys", "-t", "e2e", "-H", "fc")  # a typed u with diaeresis
    eventually(lambda: b"\xfc" in raw.read_bytes(), "the typed character drawn in Latin-1")
    pane.keys("Enter")
    expect("exit status", pane.exit_status(), 0)
    shown = raw.read_bytes()
    for text in ("\u00e9", "\u65e5", "\u00fc"):
        if text.encode() in shown:
            raise Failure(f"{text!r} reached the Latin-1 terminal as UTF-8")
    line = "floppya: 1_44=/m\u00e9dia/\u00fc, status=inserted\n".encode()
    if line not in (pane.written() or b""):
        raise Failure(f"{line!r} is not in the file written: {pane.written()!r}")


# Shift-Tab to "Cancel" (past the tab row) and Space presses it; Escape and the signals are
# close requests: nothing is written and the status is 0.
def cancel(pane):
    opened(pane)
    pane.keys("BTab", "BTab", "Space")
    expect_end(pane, None, read_from_home(pane))


def escape(pane):
    opened(pane)
    pane.keys("Escape")
    expect_end(pane, None, read_from_home(pane))


def close_by(signal_number):
    def scenario(pane):
        opened(pane)
        os.kill(pane.editor_pid(), signal_number)
        expect_end(pane, None, read_from_home(pane))
    scenario.__name__ = f"signal_{signal.Signals(signal_number).name}"
    return scenario


# A signal that ends the program while the screen is up (a crash, an abort, SIGQUIT) gives
# the terminal back as it was found, prints the diagnostics kept until then, and the
# program still dies of that signal.
def fatal_by(signal_number):
    def scenario(pane):
        (pane.work / ".vimborc").write_text("megs: 32, 64\n")
        pane.stderr_to_file = False
        pane.start()
        pane.wait_for("RAM (MB) emulated", "the first page")
        os.kill(pane.editor_pid(), signal_number)
        expect("exit status", pane.exit_status(), 128 + signal_number)
        pane.restored()
        screen = pane.screen()
        for shown in ("# using rc file '.vimborc'.\n.vimborc: megs directive: wrong # args.\n",
                      PROMPT):
            if shown not in screen:
                raise Failure(f"{shown!r} is not shown after the screen:\n{screen}")
    scenario.__name__ = f"fatal_{signal.Signals(signal_number).name}"
    return scenario


def ctrl_c(pane):
    opened(pane)
    pane.keys("C-c")
    expect_end(pane, None, read_from_home(pane))


# F1 shows the about text; in a low terminal it scrolls inside its box. Escape answers it
# and the window takes keys again.
def about(pane):
    opened(pane)
    pane.keys("F1")
    pane.wait_for("[ I agree ]", "the about alert")
    pane.wait_for("Tarnell 0.3 - an x86 PC emulator")
    pane.wait_for("licensing@example.org.")
    pane.tmux("resize-window", "-t", "e2e", "-x", "80", "-y", "18")
    eventually(lambda: "licensing@example.org." not in pane.screen(), "the box to shrink")
    pane.wait_for("[ I agree ]", "the button in the smaller box")
    pane.keys("Down", "Down", "Down", "Down", "Down", "Down")
    pane.wait_for("licensing@example.org.", "the text to scroll")
    if "Tarnell 0.3" in pane.screen():
        raise Failure("the first line is still shown after scrolling")
    for _ in range(6):
        pane.raw("\x1b[<64;40;9M")  # the wheel turned up, in the long form
    pane.wait_for("Tarnell 0.3", "the wheel to scroll back")
    pane.keys("Escape")
    eventually(lambda: "I agree" not in pane.screen(), "the alert to close")
    pane.keys("Escape")
    expect_end(pane, None, read_from_home(pane))


# A save that cannot be done shows its alert over the page; once answered, the window
# stays for another try.
def failed_save(pane):
    shutil.copy(DATA / "sample.vimborc", pane.home / ".vimborc")
    target = pane.work / "no" / ".vimborc"
    pane.variables["VIMBORC_OUTPUT"] = str(target)
    pane.start()
    pane.wait_for("RAM (MB) emulated", "the first page")
    pane.keys("Enter")
    pane.wait_for("Could not save", "the failure's alert")
    screen = pane.screen()
    if ".vimborc editor" not in screen or "[Hardware Settings]" not in screen:
        raise Failure(f"the page is gone under the alert:\n{screen}")
    pane.keys("Enter")
    eventually(lambda: "Could not save" not in pane.screen(), "the alert to close")
    expect("still running", (pane.root / "status").exists(), False)
    pane.keys("Escape")
    failure = f"could not save {target}: No such file or directory.\n"
    expect_end(pane, None, read_from_home(pane) + failure)
    expect("the folder", target.parent.exists(), False)


# Ctrl+N in a drive's path field makes its blank image once the alert with the size is
# answered "Create": Drive B's and Drive C's where the fields say, Drive A's, whose field
# is emptied first, under the suggested name in the working directory, which the field
# then holds. Escape, as "Cancel", makes nothing.
def blank_images(pane):
    opened(pane)
    pane.keys("Tab", "End", "C-u", "C-n")  # Drive A, emptied
    pane.wait_for("1,474,560 bytes", "Drive A's question")
    pane.keys("Enter")
    # The images go where the emulator reading the file (from the home folder) looks for them.
    floppy_a = pane.home / "a.img"
    pane.wait_for(str(floppy_a), "Drive A's new path")
    pane.keys("Tab", "Tab", "Tab", "C-n")  # Drive B
    pane.wait_for("737,280 bytes", "Drive B's question")
    pane.keys("Enter")
    eventually(lambda: "737,280" not in pane.screen(), "the question to close")
    pane.keys("Tab", "Tab", "Tab", "C-n")  # Drive C
    pane.wait_for("32,117,760 bytes", "Drive C's question")
    pane.keys("Escape")
    eventually(lambda: "32,117,760" not in pane.screen(), "the question to close")
    expect("Drive C's image after Cancel", (pane.home / "c.img").exists(), False)
    pane.keys("C-n")
    pane.wait_for("32,117,760 bytes", "Drive C's question")
    pane.keys("Enter")
    eventually(lambda: "32,117,760" not in pane.screen(), "the question to close")
    images = {"a.img": 1474560, "b.img": 737280, "c.img": 32117760}
    sizes = lambda: {name: (pane.home / name).exists() and (pane.home / name).stat().st_size
                     for name in images}
    eventually(lambda: sizes() == images, f"the images {images}")
    pane.keys("Enter")
    written = (DATA / "expected_ok.vimborc").read_bytes().replace(
        b"1_44=/dev/fd0", b"1_44=" + str(floppy_a).encode())
    expect_end(pane, written, read_from_home(pane))


# The field focused at start, by Tab or by a page key is selected, and drawn so: typing or
# a paste replaces its text, Backspace empties it, Left or a click ends the selection in
# place. A field the program focuses after a refusal is not (refused_value).
def selected_fields(pane):
    opened(pane)

    def ram_row():
        shown = pane.tmux("capture-pane", "-p", "-e", "-t", "e2e").split("\n")
        return next(line for line in shown if "RAM (MB)" in line)

    selected = ram_row()
    pane.type("64")  # over "32"
    pane.wait_for("RAM (MB) emulated       64\n", "the typed value in place of the selected")
    if ram_row().replace("64", "32") == selected:
        raise Failure(f"the selection is drawn as the focused field is:\n{selected!r}")
    pane.keys("Tab", "BSpace")  # Drive A's path, emptied
    pane.wait_for("Drive A dev/image path\n", "drive A's path emptied")
    pane.type("a.img")
    pane.keys("Tab", "Tab", "Tab", "Left")  # Drive B's path: the cursor at its start
    pane.type("x")
    # A path field's value is followed by its mark when it names no file.
    pane.wait_for("Drive B dev/image path  xb.img ")
    pane.keys("Tab", "Tab", "Tab")  # Drive C's path
    pane.tmux("set-buffer", "-b", "e2e", "d.img")
    pane.tmux("paste-buffer", "-p", "-b", "e2e", "-t", "e2e")
    pane.wait_for("Drive C file path       d.img ", "the paste in place of the selected")
    pane.keys("Tab", "Tab")  # the CD-ROM's path, then a click inside it
    pane.click("/dev/cdrom")
    pane.type("X")
    pane.wait_for("CD-ROM DEV path         /dev/Xcdrom ", "a click ends the selection")
    pane.keys("F6")  # the next page's first field, which the page key focuses, is selected
    pane.wait_for("[System Settings]")
    pane.type("b.log")
    pane.wait_for("Log file path          b.log\n", "the log path in place of the selected")
    pane.keys("Enter")
    expected = expected_ok_with((("megs: 32", "megs: 64"), ("1_44=/dev/fd0", "1_44=a.img"),
                                 ("720k=b.img", "720k=xb.img"), ('"c.img"', '"d.img"'),
                                 ("dev=/dev/cdrom", "dev=/dev/Xcdrom"),
                                 ("log: emu.log", "log: b.log")))
    expect_end(pane, expected, read_from_home(pane))


# Tab and Shift+Tab go round the alert's buttons both ways: from "Create", the last, Tab
# or Shift+Tab reaches "Cancel", where Enter makes nothing, and a second one "Create".
def alert_tab_round(pane):
    opened(pane)
    pane.keys("Tab", "Tab", "Tab", "Tab")  # Drive B's path, b.img
    image = pane.home / "b.img"  # beside the file read, where the emulator looks
    for keys, made in ((("Tab",), False), (("Tab", "Tab"), True), (("BTab",), False),
                       (("BTab", "BTab"), True)):
        pane.keys("C-n")
        pane.wait_for("737,280 bytes", "Drive B's question")
        pane.keys(*keys, "Enter")
        eventually(lambda: "737,280" not in pane.screen(), "the question to close")
        if made:
            eventually(image.exists, f"the image after {keys}")
            image.unlink()
        else:
            expect(f"an image after {keys}", image.exists(), False)
    pane.keys("Escape")
    expect_end(pane, None, read_from_home(pane))


# The hint row names Ctrl+N on the three path fields where it makes an image, and not on
# the other fields (the CD-ROM's path among them).
def new_image_hint(pane):
    opened(pane)
    hint = "Ctrl+N new image"

    def focus_row():
        return pane.screen().split("\n")[pane.cursor()[1]]

    for tabs, label, shown in ((0, "RAM (MB)", False), (1, "Drive A dev", True),
                               (1, "Drive A Type", False), (2, "Drive B dev", True),
                               (1, "Drive B Type", False), (2, "Drive C", True),
                               (1, "Drive C size", False), (1, "CD-ROM DEV", False)):
        pane.keys(*["Tab"] * tabs)
        eventually(lambda: label in focus_row(), f"the focus on {label}")
        eventually(lambda: (hint in pane.screen()) == shown, f"the hint shown={shown} on {label}")
    pane.keys("Escape")
    expect_end(pane, None, read_from_home(pane))


# A value the file cannot keep is refused; once the alert is answered, its field's page is
# shown with the cursor in that field, where typing goes on.
def refused_value(pane):
    opened(pane)
    pane.keys("F6", "Tab", "End")  # to "IPS" on the second page
    pane.type(",5")
    pane.wait_for("1000000,5")
    pane.keys("F6")
    pane.wait_for("[Advanced Settings]")
    pane.keys("Enter")
    pane.wait_for("holds a comma", "the refusal")
    # Typed ahead of the answer: the keys wait until the window has shown the field.
    pane.keys("Enter", "BSpace", "BSpace")
    pane.wait_for("IPS                    1000000\n", "the mended field")
    expect("page", "[System Settings]" in pane.screen(), True)
    pane.keys("Enter")
    expect_end(pane, (DATA / "expected_ok.vimborc").read_bytes(), read_from_home(pane))


# Enter presses the focused button ("Cancel" writes nothing, "OK" saves), "OK" from a
# field, and in an open menu picks (the next Enter saves what was picked).
def enter_presses(pane):
    cases = (
        ("on Cancel", ("BTab", "BTab"), "Enter Cancel", None),
        ("on OK", ("BTab", "BTab", "BTab"), "Enter OK", expected_ok_with()),
        ("in a field", (), "Enter OK", expected_ok_with()),
        ("in an open menu", ("Tab", "Tab", "Tab", "Tab", "Tab", "Space", "Up", "Enter"),
         "Enter OK", expected_ok_with([("720k=b.img", "1_2=b.img")])),
    )
    for number, (what, keys, hint, written) in enumerate(cases):
        # Each case in a pane of its own, on a tmux server of its own.
        case = Pane(pane.binary, pane.root / f"case-{number}")
        try:
            opened(case)
            if keys:
                case.tmux("send-keys", "-t", "e2e", *keys)
            case.wait_for(hint, f"{what}: the hint {hint!r}")
            case.keys("Enter")
            expect(f"{what}: exit status", case.exit_status(), 0)
            expect(f"{what}: the file written", case.written(), written)
        finally:
            case.stop()


# Keys sent at once after F6 go to the next page's first field, however far the window's
# thread is behind; a refusal's answer is followed the same way (refused_value).
def type_ahead(pane):
    opened(pane)
    pane.tmux("send-keys", "-t", "e2e", "F6", "z", "z", "Enter")
    expect("exit status", pane.exit_status(), 0)
    lines = pane.written().decode().splitlines() if pane.written() else []
    expect("the log line", any(line in ("log: zz", "log: emu.logzz") for line in lines), True)
    expect("the memory line", "megs: 32" in lines, True)


# Pasted text goes into the field without its line break, and presses nothing.
def paste(pane):
    opened(pane)
    pane.keys("End", "C-u")
    pane.tmux("set-buffer", "-b", "e2e", "12\n8")
    pane.tmux("paste-buffer", "-p", "-b", "e2e", "-t", "e2e")
    pane.wait_for("RAM (MB) emulated       128", "the pasted value")
    expect("still running", (pane.root / "status").exists(), False)
    pane.keys("Escape")
    expect_end(pane, None, read_from_home(pane))


# Under TERM=linux (once without bracketed paste), a paste of two lines is still a paste.
def paste_linux(pane):
    pane.variables["TERM"] = "linux"
    paste(pane)


# A paste whose end marker never comes ends after a quiet moment, with what came; keys
# count again after it.
def unterminated_paste(pane):
    opened(pane)
    pane.keys("End", "C-u")
    pane.raw("\x1b[200~12\r3")
    pane.wait_for("RAM (MB) emulated       123\n", "the paste, ended by the quiet time")
    pane.type("4")
    pane.wait_for("RAM (MB) emulated       1234\n")
    pane.keys("Enter")
    expected = (DATA / "expected_ok.vimborc").read_text().replace("megs: 32", "megs: 1234")
    expect_end(pane, expected.encode(), read_from_home(pane))


# Sequences the terminal's description lacks, or that the editor has no use for, are taken
# whole: they type nothing, and the keys among them that move still move.
UNUSED_SEQUENCES = (
    "\x1b[2~", "\x1b[15~", "\x1b[18~", "\x1b[24~", "\x1b[25~", "\x1b[1;2Q", "\x1bOQ",
    "\x1b[1;5E", "\x1b[?1;2c", "\x1b[I", "\x1b[O", "\x1b[99;9X", "\x1b[1;3C", "\x1b[C",
    "\x1b[F", "\x1bOF", "\x1b[8~", "\x1b[1;2F", "\x1b[3~", "\x1b[5~", "\x1b[6~", "\x1b[1;5C",
    "\x1b[[C", "\x1b\x1b[C", "\x1bx")


def unknown_sequences(term):
    def scenario(pane):
        pane.variables["TERM"] = term
        opened(pane)
        pane.keys("End", "C-u")
        pane.type("64")
        for sequence in UNUSED_SEQUENCES:
            pane.raw(sequence)
        pane.raw("\x1b[1~")  # Home, as tmux sends it
        pane.type("1")
        pane.raw("\x1b[4~")  # End
        pane.type("2")
        pane.raw("\x1b[1;5D")  # Ctrl+Left: to the start of the word
        pane.type("9")
        pane.wait_for("RAM (MB) emulated       91642\n")
        pane.keys("Enter")
        expected = (DATA / "expected_ok.vimborc").read_text().replace("megs: 32", "megs: 91642")
        expect_end(pane, expected.encode(), read_from_home(pane))
    scenario.__name__ = "sequences_" + term.replace("-", "_")
    return scenario


# While the page is hidden behind the size message, keys and pastes do nothing; the message
# is broken to fit a very small terminal.
def too_small(pane):
    opened(pane)
    pane.tmux("resize-window", "-t", "e2e", "-x", "59", "-y", "17")
    pane.wait_for("Make the terminal at least 60 x 17 to edit.", "the size message")
    pane.type("xyz")
    pane.keys("Tab", "Space", "F6", "BSpace", "Enter")
    pane.tmux("set-buffer", "-b", "e2e", "77")
    pane.tmux("paste-buffer", "-p", "-b", "e2e", "-t", "e2e")
    pane.tmux("resize-window", "-t", "e2e", "-x", "12", "-y", "8")
    eventually(lambda: " ".join(pane.screen().split()) ==
               "Make the terminal at least 60 x 17 to edit.", "the message in 12 columns")
    expect("still running", (pane.root / "status").exists(), False)
    pane.tmux("resize-window", "-t", "e2e", "-x", "60", "-y", "17")
    pane.wait_for("RAM (MB) emulated       32\n", "the page as it was")
    pane.wait_for("\nTab next F6 page Space choose Enter OK Esc cancel F1 about\n",
                  "the hints whole in 60 columns")
    pane.tmux("resize-window", "-t", "e2e", "-x", "80", "-y", "24")
    expect("page", "[Hardware Settings]" in pane.screen(), True)
    pane.keys("Enter")
    expect_end(pane, (DATA / "expected_ok.vimborc").read_bytes(), read_from_home(pane))


def after_value(value):
    return lambda line, x: line[:x].endswith("  " + value) and line[x:x + 1] in ("", " ")


def on(text):
    return lambda line, x: line[x:].startswith(text)


# The cursor is shown on the focus at every stop of a page, in an open menu and in an alert,
# so that a screen reader can follow it.
def cursor(pane):
    opened(pane)
    stops = (("RAM, at its start", on("32")), ("drive A's path", after_value("/dev/fd0")),
             ("drive A's type", on('3.5" 1.44 MB')), ("drive A's check box", on("x] Inserted")),
             ("drive B's path", after_value("b.img")), ("drive B's type", on('3.5" 720 KB')),
             ("drive B's check box", on(" ] Inserted")), ("drive C's path", after_value("c.img")),
             ("drive C's size", on(" 30 MB v]")), ("the CD-ROM's path", after_value("/dev/cdrom")),
             ("the CD-ROM's check box", on("x] Inserted")), ("the boot unit", on("C: Hard Drive")),
             ("OK", on("OK >]")), ("Cancel", on("Cancel  ]")),
             ("the tab row", on("Hardware Settings]")),
             ("RAM again", after_value("32")))

    def cursor_on(check):
        x, y, shown = pane.cursor()
        return shown and check(pane.screen().split("\n")[y], x)

    for number, (what, check) in enumerate(stops):
        if number > 0:
            pane.keys("Tab")
        eventually(lambda: cursor_on(check), f"the cursor on {what}")
    pane.keys("BTab", "BTab", "BTab", "BTab", "Space")  # the boot unit's menu
    pane.wait_for("A: Floppy Drive", "the open menu")
    eventually(lambda: cursor_on(on("C: Hard Drive")) and pane.cursor()[1] > 12,
               "the cursor on the menu's highlighted choice")
    pane.keys("Up")
    eventually(lambda: cursor_on(on("A: Floppy Drive")) and pane.cursor()[1] > 12,
               "the cursor on the choice above")
    pane.type("c")
    eventually(lambda: cursor_on(on("C: Hard Drive")) and pane.cursor()[1] > 12,
               "the cursor on the choice its letter names")
    pane.keys("Escape")
    eventually(lambda: "A: Floppy Drive" not in pane.screen(), "the menu to close")
    pane.keys("F1")
    pane.wait_for("[ I agree ]", "the about alert")
    eventually(lambda: cursor_on(on("I agree ]")), "the cursor on the alert's button")
    pane.keys("Escape")
    eventually(lambda: "I agree" not in pane.screen(), "the alert to close")
    pane.keys("Escape")
    expect_end(pane, None, read_from_home(pane))


# Ctrl+Z gives the terminal to the shell and stops; `fg` takes it again, keys and pastes
# are read as before. So does a SIGTSTP sent from outside.
def suspend(pane):
    shutil.copy(DATA / "sample.vimborc", pane.home / ".vimborc")
    pane.start_shell()

    def command(line):
        pane.type(line)
        pane.keys("Enter")

    def stopped_and_resumed(count):
        eventually(lambda: pane.screen().count("Stopped") == count, "the shell to see it stop")
        expect("flags once stopped", pane.flags(), ["0", "1", "0", "0"])
        command("fg")
        pane.wait_for("RAM (MB) emulated", "the page again")
        eventually(lambda: pane.flags() == ["1", "1", "1", "1"],
                   "the screen, keypad-transmit mode and mouse again")

    command(f"stty -g > {pane.root}/modes-before")
    command(f"{shlex.quote(pane.binary)} 2>{shlex.quote(str(pane.errors))}")
    pane.wait_for("RAM (MB) emulated", "the first page")
    eventually(lambda: pane.flags() == ["1", "1", "1", "1"],
               "the screen, keypad-transmit mode and mouse")
    pane.keys("End", "C-u")
    pane.type("64")
    pane.keys("C-z")
    stopped_and_resumed(1)
    pane.keys("Left")
    pane.type("1")
    pane.wait_for("RAM (MB) emulated       614\n", "a key typed after fg")
    os.kill(pane.editor_pid(), signal.SIGTSTP)  # the shell's child
    stopped_and_resumed(2)
    pane.tmux("set-buffer", "-b", "e2e", "5\n")
    pane.tmux("paste-buffer", "-p", "-b", "e2e", "-t", "e2e")
    pane.wait_for("RAM (MB) emulated       6154\n", "a paste after fg")
    pane.keys("Enter")
    eventually(lambda: pane.screen().rstrip().endswith(SHELL_PROMPT.strip()),
               "the shell's prompt after the editor")
    # The prompt is printed in two pieces: the command line itself must not show it, or
    # the wait for it would end before the modes are written.
    half = len(PROMPT) // 2
    command(f"echo $? > {pane.root}/status; stty -g > {pane.root}/modes-after; "
            f"printf '%s%s\\n' '{PROMPT[:half]}' '{PROMPT[half:]}'")
    expected = (DATA / "expected_ok.vimborc").read_text().replace("megs: 32", "megs: 6154")
    expect_end(pane, expected.encode(), read_from_home(pane))


# A terminal that cannot move its cursor is refused before anything is drawn.
def dumb(pane):
    refused_at_start(pane, "TERM", "dumb",
                     "text mode needs a terminal that can move the cursor (TERM=dumb)")


# Without an alternate screen the picture is cleared on the way out, the prompt below it.
def no_alternate_screen(pane):
    pane.variables["TERM"] = "vt100"
    opened(pane)
    pane.keys("Escape")
    expect_end(pane, None, read_from_home(pane))
    lines = pane.screen().rstrip("\n").split("\n")
    if ".vimborc editor" in pane.screen() or PROMPT not in lines[-1]:
        raise Failure(f"the picture stayed, or the prompt is not on the last row:\n{pane.screen()}")


# NO_COLOR: no colour at all; the focus in reverse video, the title and the default button
# in bold.
def no_color(pane):
    pane.variables["NO_COLOR"] = "1"
    opened(pane)
    shown = pane.tmux("capture-pane", "-p", "-e", "-t", "e2e")
    for parameters in re.findall(r"\x1b\[([0-9;]*)m", shown):
        for number in parameters.split(";"):
            colour = number and int(number) not in (39, 49)  # not the terminal's own colours
            if colour and (30 <= int(number) <= 49 or 90 <= int(number) <= 107):
                raise Failure(f"a colour under NO_COLOR: {parameters!r}")
    for attribute, name in (("7", "reverse video"), ("1", "bold")):
        if not any(attribute in p.split(";") for p in re.findall(r"\x1b\[([0-9;]*)m", shown)):
            raise Failure(f"no {name} under NO_COLOR:\n{shown!r}")
    pane.keys("Escape")
    expect_end(pane, None, read_from_home(pane))


# With 8 colours the title, the current tab and the default button are bold blue, which
# the common palettes draw bright; bold black would come out grey on the grey panel.
def emphasis(pane):
    pane.variables["TERM"] = "xterm"
    opened(pane)
    shown = pane.tmux("capture-pane", "-p", "-e", "-t", "e2e")
    for text in (".vimborc editor", "[Hardware Settings]", "[< OK >]"):
        bold, foreground = False, None  # as the sequences before the text leave them
        for parameters in re.findall(r"\x1b\[([0-9;]*)m", shown[:shown.index(text)]):
            for number in (int(n) if n else 0 for n in parameters.split(";")):
                if number == 0:
                    bold, foreground = False, None
                bold = bold or number == 1
                if 30 <= number <= 39 or 90 <= number <= 97:
                    foreground = number
        if not bold or foreground not in (34, 94):
            raise Failure(f"{text!r} is drawn bold={bold} in colour {foreground}, "
                          "not in bold blue")
    pane.keys("Escape")
    expect_end(pane, None, read_from_home(pane))


# A terminal the database does not know is driven as a plain one.
def unknown_term(pane):
    pane.variables["TERM"] = "no-such-terminal"
    ok_by_enter(pane)


# A terminal smaller than the page says so until it is large enough again.
def resize(pane):
    opened(pane)
    pane.tmux("resize-window", "-t", "e2e", "-x", "50", "-y", "24")
    pane.wait_for("Make the terminal at least 60 x 17", "the size message")
    pane.tmux("resize-window", "-t", "e2e", "-x", "100", "-y", "30")
    pane.wait_for("RAM (MB) emulated", "the page again")
    pane.keys("Escape")
    expect_end(pane, None, read_from_home(pane))


# What the editor writes to standard error while the screen is its own is printed once the
# screen is left, after its last line.
def diagnostics(pane):
    (pane.work / ".vimborc").write_text("megs: 32, 64\nboot: A\n")
    pane.stderr_to_file = False
    pane.start()
    pane.wait_for("RAM (MB) emulated", "the first page")
    if "wrong # args" in pane.screen():
        raise Failure("a diagnostic shows over the screen")
    pane.keys("Escape")
    expect("exit status", pane.exit_status(), 0)
    pane.restored()
    screen = pane.screen()
    expected = ("# using rc file '.vimborc'.\n"
                ".vimborc: megs directive: wrong # args.\n"
                ".vimborc: boot directive with unknown boot device 'A'.\n"
                "          use 'a', or 'c'.\n" + PROMPT)
    if expected not in screen:
        raise Failure(f"the diagnostics are not shown after the screen:\n{screen}")


# Control bytes in the file reach the terminal escaped: they neither retitle the terminal
# nor clear the lines before them when the diagnostics are printed after the screen.
def control_bytes(pane):
    (pane.work / ".vimborc").write_bytes(b"megs: 32, 64\nboot: \x1b]2;owned\x07\x1b[2J\n")
    pane.stderr_to_file = False
    pane.start()
    pane.wait_for("RAM (MB) emulated", "the first page")
    pane.keys("Escape")
    expect("exit status", pane.exit_status(), 0)
    screen = pane.screen()
    expected = ("# using rc file '.vimborc'.\n"
                ".vimborc: megs directive: wrong # args.\n"
                ".vimborc: boot directive with unknown boot device "
                "'\\x1b]2;owned\\x07\\x1b[2J'.\n")
    if expected not in screen:
        raise Failure(f"the diagnostics are not shown escaped:\n{screen}")
    expect("the pane's title", pane.tmux("display", "-p", "-t", "e2e", "#{pane_title}").strip()
           == "owned", False)


# Another program writes the file while the editor is open: "OK" asks first. Enter and
# Escape answer "Cancel"; "Replace" saves, the other program's content going to the backup.
def changed_meanwhile(pane):
    pane.output.write_bytes(b"old\n")
    opened(pane)
    pane.output.write_bytes(b"the emulator's\n")
    for answer in ("Enter", "Escape"):
        pane.keys("Enter")
        pane.wait_for("[ Replace ]", "the question")
        if "was changed by another" not in pane.screen():
            raise Failure(f"the question does not say why:\n{pane.screen()}")
        pane.keys(answer)
        eventually(lambda: "[ Replace ]" not in pane.screen(), "the question to close")
        expect("still running after " + answer, (pane.root / "status").exists(), False)
        expect("the file after " + answer, pane.written(), b"the emulator's\n")
    pane.keys("Enter")
    pane.wait_for("[ Replace ]", "the question")
    pane.keys("Left", "Enter")
    expect_end(pane, (DATA / "expected_ok.vimborc").read_bytes(), read_from_home(pane))
    expect("backup", pane.output.with_name(".vimborc.bak").read_bytes(), b"the emulator's\n")


# VIMBORC_UI=x11 in a terminal without a display fails as the X window always has; any
# other value is reported in one line (kept until the screen is left) and ignored.
def forced_x11(pane):
    refused_at_start(pane, "VIMBORC_UI", "x11", "cannot open the X display; is DISPLAY set?")


def refused_at_start(pane, variable, value, message):
    """Started with the variable set, the editor reads the file, says why it cannot show
    it, and exits 1 with the terminal as it was."""
    shutil.copy(DATA / "sample.vimborc", pane.home / ".vimborc")
    pane.variables[variable] = value
    pane.start()
    expect("exit status", pane.exit_status(), 1)
    pane.restored()
    expect("standard error", pane.stderr(),
           read_from_home(pane) + f"vimborc-editor: {message}\n")


def unknown_ui(pane):
    pane.variables["VIMBORC_UI"] = "curses"
    opened(pane)
    pane.keys("Escape")
    expect_end(pane, None, "vimborc-editor: VIMBORC_UI=curses is neither text nor x11; "
               "ignored\n" + read_from_home(pane))


# Forced text mode needs a terminal; no terminal and no display keeps the X window's error.
def without_terminal(pane):
    environment = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    environment.update(pane.variables)
    for forced, message in (("text", "vimborc-editor: text mode needs a terminal\n"),
                            (None, "vimborc-editor: cannot open the X display; "
                                   "is DISPLAY set?\n")):
        if forced:
            environment["VIMBORC_UI"] = forced
        done = subprocess.run([pane.binary], cwd=pane.work, env=environment,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)
        expect(f"status with VIMBORC_UI={forced}", done.returncode, 1)
        expect(f"standard error with VIMBORC_UI={forced}", done.stderr.decode()[-len(message):],
               message)
        environment.pop("VIMBORC_UI", None)


SCENARIOS = {f.__name__: f for f in (
    ok_by_enter, edits, every_setting, pages, mouse, utf8, cancel, escape, close_by(signal.SIGTERM),
    close_by(signal.SIGINT), close_by(signal.SIGHUP), fatal_by(signal.SIGABRT),
    fatal_by(signal.SIGQUIT), ctrl_c, about, failed_save, refused_value,
    paste, resize, unknown_term, diagnostics, control_bytes, changed_meanwhile, forced_x11,
    unknown_ui, without_terminal,
    blank_images, paste_linux, unterminated_paste, unknown_sequences("vt100"),
    unknown_sequences("no-such-terminal"), too_small, cursor, suspend, dumb,
    no_alternate_screen, no_color, emphasis, clusters, fatal_by(signal.SIGUSR1),
    keeps_other_lines, alert_tab_round, new_image_hint, selected_fields, graphemes, wide_at_edge,
    latin1_locale, enter_presses, type_ahead,
    path_marks)}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in SCENARIOS:
        sys.exit(f"usage: text_e2e.py {{{'|'.join(SCENARIOS)}}} EDITOR_BINARY")
    # A shell or editor the scenario started may still be writing into its home (a shell's
    # history, say) while the pane is taken down: what cannot be removed then is left.
    with tempfile.TemporaryDirectory(prefix="text-e2e-", ignore_cleanup_errors=True) as root:
        pane = Pane(os.path.abspath(sys.argv[2]), pathlib.Path(root))
        try:
            SCENARIOS[sys.argv[1]](pane)
        except Failure as failure:
            print(f"FAIL ({sys.argv[1]}): {failure}", file=sys.stderr)
            if pane.started:
                print(pane.screen(), file=sys.stderr)
            return 1
        finally:
            pane.stop()
    print(f"ok ({sys.argv[1]})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
