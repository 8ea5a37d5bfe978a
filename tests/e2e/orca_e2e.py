#!/usr/bin/python3
"""The editor under the screen reader itself: Debian's orca, speaking through
speech-dispatcher's dummy output, its debug log read line by line for what it says. Run
inside a private D-Bus session (dbus-run-session) on the X server in $DISPLAY, with a
window manager. One scenario per call:
    orca_e2e.py SCENARIO EDITOR_BINARY
"compare" is no test: it works the editor and the GTK reference window (gtk_reference.py)
with the same keys and prints what orca said after each key in both, side by side:
    XVFB_WM=openbox tests/e2e/private-session.sh /usr/bin/python3 \
        tests/e2e/orca_e2e.py compare build/vimborc-editor
"""
import datetime
import os
import pathlib
import re
import shutil
import subprocess
import sys
import time

import editor_e2e
from editor_e2e import (DATA, Failure, eventually, expect, expect_end, read_from_home,  # noqa: E402
                        run, sample, xdotool)

HERE = pathlib.Path(__file__).resolve().parent
# Orca's own start-up with its debug log line-buffered and only what it says and hears in
# it; its preferences in a folder of the test's. Orca refuses to start beside another orca
# of the same user, even one in another session (another test's): this one is alone in
# its private session.
LAUNCH = """
import runpy, sys
from orca import debug
main = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")["main"]
main.__globals__["otherOrcas"] = lambda: False
debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = open(sys.argv[1], "w", buffering=1)
sys.argv = ["orca", "--user-prefs", sys.argv[2]]
sys.exit(main())
"""
SPEECH = " - SPEECH OUTPUT: '"
# How long orca may take to answer a key on a loaded machine.
ANSWER = 10.0


class Orca:
    """One run of orca with its own home, its log at self.log."""

    def __init__(self, root):
        self.root = root
        self.log = root / "orca.log"
        home = root / "orca-home"
        config = home / ".config"
        (config / "speech-dispatcher").mkdir(parents=True)
        (config / "speech-dispatcher" / "speechd.conf").write_text(
            'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
        (home / "prefs").mkdir()
        runtime = root / "run"
        runtime.mkdir(mode=0o700)
        self.env = dict(os.environ, HOME=str(home), XDG_CONFIG_HOME=str(config),
                        XDG_DATA_HOME=str(home / ".local/share"),
                        XDG_RUNTIME_DIR=str(runtime))
        self.prefs = home / "prefs"
        self.process = None
        # What this orca does not read of GTK's own controls (`say` does not wait for it),
        # and what it calls GTK's push button.
        self.unread = set()
        self.button = "push button"

    def start(self):
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-c", LAUNCH, str(self.log), str(self.prefs)], env=self.env,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for("Screen reader on.", 0, "orca started", 30)

    def stop(self):
        # ORCA_LOG names a file to keep orca's log in, to read what it did.
        if os.environ.get("ORCA_LOG") and self.log.exists():
            shutil.copy(self.log, os.environ["ORCA_LOG"])
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def spoken(self, since):
        """What orca said from `since` (a time.time()) on, as (time, text) pairs."""
        said = []
        if not self.log.exists():
            return said
        today = datetime.date.today()
        for line in self.log.read_text(errors="replace").splitlines():
            at = line.find(SPEECH)
            if at < 0:
                continue
            clock = datetime.datetime.combine(today, datetime.time.fromisoformat(line[:at]))
            when = clock.timestamp()
            if when > time.time() + 3600:  # logged before midnight
                when -= 86400
            if when >= since:
                text = line[at + len(SPEECH):].rsplit("{'established'", 1)[0].rstrip()
                said.append((when, text[:-1].strip() if text.endswith("'") else text))
        return said

    def wait_for(self, wanted, since, what, timeout=ANSWER):
        """All that was said from `since` on, joined by " | ", once it holds `wanted`."""
        heard_in = holds(wanted)

        def heard():
            if self.process.poll() is not None:
                raise Failure(f"orca ended with {self.process.returncode}")
            said = " | ".join(text for _, text in self.spoken(since))
            return said if heard_in(said) else None
        try:
            return eventually(heard, f"orca to say {wanted!r} for {what}", timeout)
        except Failure as failure:
            said = " | ".join(text for _, text in self.spoken(since))
            raise Failure(f"{failure}; it said {said!r}") from None


def holds(wanted):
    """Whether what was said holds `wanted`. A full stop at its end stands for the end of a
    sentence, which some orcas mark only at the end of all they say at once: it is also
    met by the end of an utterance, or by a space where orca runs on with the next part
    ("... combo box 3.5" 1.44 MB."), but never by more of the same word ("entry 45")."""
    if not wanted.endswith("."):
        return lambda said: wanted in said
    ended = re.compile(re.escape(wanted[:-1]) + r"(?:\.| |$)")
    return lambda said: ended.search(said) is not None


def press(keys):
    """Sends one key (or "type:TEXT"); returns the time just before."""
    before = time.time()
    if keys.startswith("type:"):
        xdotool("type", "--delay", "60", keys[5:])
    else:
        xdotool("key", keys)
    return before


def say(orca, keys, wanted):
    """Presses the keys and waits for orca to say each part of `wanted` (parts are parted
    by " | ", as wait_for joins what is said), in whatever order it says them."""
    since = press(keys)
    said = ""
    for part in wanted.split(" | "):
        if part in orca.unread:
            continue
        part = part.replace("push button", orca.button)
        said = orca.wait_for(part, since, keys)
    return said


def with_orca(scenario):
    """Runs the scenario with an orca started first and stopped after."""
    def wrapped(editor):
        orca = Orca(editor.home.parent)
        editor.env.update(HOME=str(editor.home))
        orca.start()
        try:
            scenario(editor, orca)
        finally:
            orca.stop()
    wrapped.__name__ = scenario.__name__
    return wrapped


# Tab from the first field through the first page: what orca says of each control, its
# name, role and value, in the Tab order.
HARDWARE_TOUR = [
    "Drive A dev/image path entry /dev/fd0 selected.",
    'Drive A Type combo box. | 3.5" 1.44 MB.',
    "Inserted check box checked. | Drive A inserted",
    "Drive B dev/image path entry b.img selected.",
    'Drive B Type combo box. | 3.5" 720 KB.',
    "Inserted check box not checked. | Drive B inserted",
    "Drive C file path entry c.img selected.",
    "Drive C size combo box. | 30 MB.",
    "CD-ROM DEV path entry /dev/cdrom selected.",
    "Inserted check box checked. | CD-ROM inserted",
    "Boot Unit combo box. | C: Hard Drive.",
    "OK push button.",
    "Cancel push button.",
    "Hardware Settings page tab.",
    "RAM (MB) emulated entry 32 selected.",
]
# Ctrl+Page Down to each other page, then Tab through it.
OTHER_PAGES = [
    ("ctrl+Page_Down", "System Settings page tab. | Log file path entry emu.log selected."),
    ("Tab", "IPS entry 1000000 selected."),
    ("Tab", "VGA Update Interval entry 300000 selected."),
    ("Tab", "Keyboard Serial Delay entry 250 selected."),
    ("Tab", "Floppy Delay entry 500 selected."),
    ("ctrl+Page_Down", "Advanced Settings page tab. | VGA ROM path entry vgabios.bin selected."),
    ("Tab", "BIOS ROM path entry bios.bin selected."),
    ("Tab", "BIOS ROM addr entry 0xf0000 selected."),
    ("ctrl+Page_Down", "Hardware Settings page tab. | RAM (MB) emulated entry 32 selected."),
]


def learn_from_gtk(orca, descriptions):
    """Sets orca.unread to those of the check box descriptions that this orca does not read
    of GTK's check boxes "Inserted" that have them (an orca may leave out a description too
    like the name), and orca.button to what it calls GTK's button "OK", so the editor's
    controls are held to what is said of GTK's."""
    reference = subprocess.Popen(["/usr/bin/python3", str(HERE / "gtk_reference.py"),
                                  *descriptions])
    try:
        since = time.time()
        window = eventually(
            lambda: xdotool("search", "--onlyvisible", "--name", "^GTK reference$").split(),
            "the GTK window")
        xdotool("windowfocus", "--sync", window[0])
        # The values, which every orca says of these fields (not all say the labels).
        orca.wait_for("32", since, "the GTK window")
        say(orca, "Tab", "/dev/fd0")
        say(orca, "Tab", "1.44 MB")
        # Each check box's speech ends where the next Tab's starts; after the last, "OK".
        heard, unread = [], set()
        for description in descriptions + ["OK"]:
            at = press("Tab")
            if heard:
                said = " | ".join(text for when, text in orca.spoken(heard[1]) if when < at)
                if heard[0] not in said:
                    unread.add(heard[0])
            said = orca.wait_for("OK" if description == "OK" else "Inserted check box", at,
                                 f"GTK's check box {description!r}")
            heard = [description, at]
        orca.unread = unread
        role = re.search(r"\bOK ((?:push )?button)\b", said)
        if role is None:
            raise Failure(f"GTK's button OK not said as a button: {said!r}")
        orca.button = role.group(1)
    finally:
        reference.kill()
        reference.wait()


@with_orca
def speech(editor, orca):
    """The window under orca, as its user works it: what is said at start, of each control
    as Tab reaches it, of typing and deleting, of a context menu and a menu field's menu as
    Down moves in them, of a check box ticked and of the about box; orca's own keys stay
    orca's; "OK" saves."""
    learn_from_gtk(orca, [part for wanted in HARDWARE_TOUR
                          for part in wanted.split(" | ")[1:] if part.endswith(" inserted")])
    sample(editor, editor.home)
    since = time.time()
    editor.open()
    for part in (".vimborc editor frame.", "Hardware Settings page tab.",
                 "RAM (MB) emulated entry 32 selected."):
        orca.wait_for(part, since, "the start")
    for wanted in HARDWARE_TOUR:
        say(orca, "Tab", wanted)
    for keys, wanted in OTHER_PAGES:
        say(orca, keys, wanted)

    # Each character typed is echoed; so is the one deleted, and the caret's moves.
    say(orca, "type:6", "6")
    say(orca, "type:4", "4")
    say(orca, "Left", "4")
    say(orca, "BackSpace", "6")
    say(orca, "End", "blank")
    # Orca's own keys: the time, and "where am I", which reads the field; neither types
    # into the field nor presses "OK".
    expect("the time orca says", bool(re.search(r"\d\d:\d\d", say(orca, "Insert+t", ":"))), True)
    say(orca, "KP_Enter", "RAM (MB) emulated entry 4.")
    expect("the editor after orca's keys", editor.process.poll(), None)

    # The field's context menu: its items as Down moves; Escape goes back to the field.
    press("shift+F10")
    say(orca, "Down", "Cut.")
    say(orca, "Down", "Copy.")
    say(orca, "Escape", "RAM (MB) emulated entry")

    # An open menu: its items as Down moves from the marked one; Escape keeps the value.
    say(orca, "Tab", "Drive A dev/image path entry")
    say(orca, "Tab", "Drive A Type combo box.")
    say(orca, "space", '3.5" 1.44 MB.')
    say(orca, "Down", '5.25" 1.2 MB.')
    say(orca, "Down", '3.5" 720 KB.')
    say(orca, "Escape", 'Drive A Type combo box. | 3.5" 1.44 MB.')

    # A check box, whose owner its description says.
    say(orca, "Tab", "Inserted check box checked. | Drive A inserted")
    say(orca, "space", "not checked")

    # The about box and its button (whether orca says the alert's name and text first
    # depends on which of the two windows' events it takes first: the name is checked
    # through AT-SPI); its answer brings the focus back to the box.
    say(orca, "F1", "I agree push button.")
    say(orca, "Return", "Inserted check box not checked.")
    for wanted in HARDWARE_TOUR[3:12]:
        say(orca, "Tab", wanted.split(" | ")[0])
    say(orca, "Return", "return")
    expect("exit status", editor.exit_status(), 0)
    written = editor.written().decode()
    expect("the lines orca's keys could have changed",
           [line for line in written.splitlines() if line.startswith(("megs", "floppya"))],
           ["megs: 4", "floppya: 1_44=/dev/fd0, status=ejected"])


# The keys of the side-by-side comparison.
COMPARED = ["Tab", "shift+Tab", "type:64", "Left", "Left", "BackSpace", "End", "Insert+t",
            "KP_Enter", "Tab", "Tab", "space", "Down", "Down", "Escape", "Tab", "space",
            "F1", "Return"]


def transcript(orca, keys, settle):
    """What orca said after each key, each waited for until `settle` seconds pass quietly
    after something was said (or for three seconds when nothing is)."""
    rows = []
    for keys_ in keys:
        since = press(keys_)
        last = since + 3 - settle
        while time.time() - last < settle and time.time() - since < ANSWER:
            said = orca.spoken(since)
            if said:
                last = max(last, said[-1][0])
            time.sleep(0.1)
        rows.append((keys_, " | ".join(text for _, text in orca.spoken(since))))
        since = time.time()
    return rows


def compare(editor):
    orca = Orca(editor.home.parent)
    orca.start()
    try:
        sample(editor, editor.home)
        editor.open()
        time.sleep(2)
        ours = transcript(orca, COMPARED, 1.0)
        editor.stop()
        reference = subprocess.Popen(["/usr/bin/python3", str(HERE / "gtk_reference.py")])
        window = eventually(
            lambda: xdotool("search", "--onlyvisible", "--name", "^GTK reference$").split(),
            "the GTK window")
        xdotool("windowfocus", "--sync", window[0])
        time.sleep(2)
        theirs = transcript(orca, COMPARED, 1.0)
        reference.kill()
    finally:
        orca.stop()
    for (keys, said), (_, gtk) in zip(ours, theirs):
        print(f"{keys:<10} editor: {said}\n{'':<10} GTK:    {gtk}")


SCENARIOS = {f.__name__: f for f in (speech, compare)}

if __name__ == "__main__":
    sys.exit(run(SCENARIOS, "orca_e2e.py"))
