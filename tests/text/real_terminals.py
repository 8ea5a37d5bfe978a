#!/usr/bin/python3
"""Runs the editor in a real terminal emulator on the private X server (scripts/xvfb-run.sh)
and types the README's keys into it with xdotool, as a user at that terminal would: the
terminal sends each key as it does for its own TERM, with keypad-transmit mode on.
    real_terminals.py TERMINAL EDITOR_BINARY     (TERMINAL: st, urxvt, xterm or screen)
Exits 77 (skipped) with a line saying so when the terminal or xdotool is not installed.
"""
import os
import pathlib
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "shared"))
from waiting import Failure, expect, waiter  # noqa: E402

DATA = pathlib.Path(__file__).resolve().parent.parent / "e2e" / "data"
SKIPPED = 77
eventually = waiter(20.0)

# Each terminal as a user starts it, with the TERM it sets for itself.
TERMINALS = {
    "st": (["st", "-g", "100x30", "-e"], "st-256color"),
    "urxvt": (["urxvt", "-geometry", "100x30", "-e"], "rxvt-unicode-256color"),
    "xterm": (["xterm", "-geometry", "100x30", "-e"], "xterm"),
    # GNU screen inside rxvt-unicode passes the rxvt family's bytes on under its own TERM.
    # Its configuration (written beside the run) waits only briefly after an Escape for
    # the rest of a sequence: by default an Escape typed less than 300 ms before the next
    # key reaches the program as that key with Alt.
    "screen": (["urxvt", "-geometry", "100x30", "-e", "screen", "-c", "{root}/screenrc",
                "-T", "screen"], "screen"),
}

# Every page key both ways, the field keys whose sequences differ between terminals, the
# about box, and the selection of the field the keyboard moves to.
KEYS = [
    ("type", "64"),  # the first field, selected at start: megs 64
    ("key", "Tab", "End", "Home", "Delete"),  # drive A: "dev/fd0"
    ("key", "ctrl+Right", "Delete", "End", "Left", "BackSpace", "ctrl+Left"),  # "devf0"
    ("type", "x"),  # "xdevf0"
    ("key", "F6"),  # System Settings, its first field selected
    ("type", "a.log"),
    ("key", "shift+F6", "ctrl+Next", "ctrl+Next", "ctrl+Prior", "F6", "F6"),  # Hardware again
    ("key", "F1", "Escape"),  # the about box, opened and closed
    ("key", "Down", "Right"),  # drive A's path, the selection ended at its end
    ("type", "1"),
    ("key", "Up", "Delete"),  # RAM's field, selected, emptied
    ("type", "128"),
    ("key", "Return"),
]
CHANGES = (("megs: 32", "megs: 128"), ("1_44=/dev/fd0", "1_44=xdevf01"),
           ("log: emu.log", "log: a.log"))


def editor_pid(ancestor, binary):
    """The editor among the terminal's descendants (the terminal runs a shell that runs it)."""
    children = subprocess.run(["pgrep", "-P", str(ancestor)], capture_output=True,
                              text=True).stdout.split()
    for child in map(int, children):
        try:
            if os.readlink(f"/proc/{child}/exe") == binary:
                return child
        except OSError:
            continue
        found = editor_pid(child, binary)
        if found is not None:
            return found
    return None


def waits_for_keys(pid):
    """The editor has taken the terminal (no echo, no line editing) and sleeps in poll."""
    try:
        terminal = os.readlink(f"/proc/{pid}/fd/0")
        modes = subprocess.run(["stty", "-a", "-F", terminal], capture_output=True,
                               text=True).stdout
        polling = any("poll" in (task / "wchan").read_text()
                      for task in pathlib.Path(f"/proc/{pid}/task").iterdir())
    except OSError:
        return False
    return "-icanon" in modes and "-echo " in modes and polling


def run(name, binary, root):
    command, term = TERMINALS[name]
    home, work = root / "home", root / "work"
    home.mkdir()
    work.mkdir()
    shutil.copy(DATA / "sample.vimborc", home / ".vimborc")
    output, status = root / ".vimborc", root / "status"
    script = root / "run.sh"
    script.write_text(f"export HOME={shlex.quote(str(home))}\n"
                      f"export VIMBORC_OUTPUT={shlex.quote(str(output))}\n"
                      "export VIMBORC_UI=text LANG=C.UTF-8\n"
                      f"cd {shlex.quote(str(work))}\n"
                      f"[ \"$TERM\" = {term} ] || echo \"TERM=$TERM\" > {root}/wrong-term\n"
                      f"{shlex.quote(binary)} 2>{root}/stderr\n"
                      f"echo $? > {status}\n")
    (root / "screenrc").write_text("maptimeout 10\nstartup_message off\n")
    command = [part.replace("{root}", str(root)) for part in command]
    terminal = subprocess.Popen(command + ["sh", str(script)], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    try:
        eventually(lambda: editor_pid(terminal.pid, binary) is not None, "the editor to start")
        pid = editor_pid(terminal.pid, binary)
        eventually(lambda: waits_for_keys(pid), "the editor to wait for keys")
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(terminal.pid)],
                                capture_output=True, text=True, timeout=20).stdout.split()
        if not window:
            raise Failure(f"no window of {name}")
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True, timeout=20)
        for kind, *keys in KEYS:
            if kind == "type":
                subprocess.run(["xdotool", "type", "--delay", "30", *keys], check=True, timeout=20)
            else:
                subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True, timeout=20)
        eventually(status.exists, "the editor to exit")
        if (root / "wrong-term").exists():
            raise Failure(f"{name} set {(root / 'wrong-term').read_text().strip()}, not {term}")
        expect("exit status", status.read_text().strip(), "0")
        expected = (DATA / "expected_ok.vimborc").read_text()
        for old, new in CHANGES:
            expected = expected.replace(old, new)
        expect("the file written", output.read_text() if output.exists() else None, expected)
    finally:
        terminal.kill()
        terminal.wait()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in TERMINALS:
        sys.exit(f"usage: real_terminals.py {{{'|'.join(TERMINALS)}}} EDITOR_BINARY")
    name = sys.argv[1]
    for program in (TERMINALS[name][0][0], "screen" if name == "screen" else "xdotool",
                    "xdotool"):
        if shutil.which(program) is None:
            print(f"skipped ({name}): {program} is not installed")
            return SKIPPED
    with tempfile.TemporaryDirectory(prefix=f"terminal-{name}-") as root:
        try:
            run(name, os.path.abspath(sys.argv[2]), pathlib.Path(root))
        except Failure as failure:
            print(f"FAIL ({name}): {failure}", file=sys.stderr)
            return 1
    print(f"ok ({name})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
