#!/usr/bin/python3
"""Times how long a program takes from its start until its window is mapped.

Runs the command RUNS times on the X server in $DISPLAY. Each run starts the clock just
before the process is spawned and stops it at the MapNotify of a top-level window named
NAME; the process is then terminated. Prints the median in milliseconds.
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display


def window_name(win):
    try:
        name = win.get_wm_name()
    except Exception:  # the window may be gone already
        return None
    return name.decode() if isinstance(name, bytes) else name


def time_one(dpy, root, name, command, timeout):
    start = time.perf_counter()
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = start + timeout
        while time.perf_counter() < deadline:
            if not dpy.pending_events():
                time.sleep(0.0002)
                continue
            event = dpy.next_event()
            if event.type == X.MapNotify and window_name(event.window) == name:
                return (time.perf_counter() - start) * 1000.0
        raise SystemExit(f"no window named {name!r} mapped within {timeout} s")
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        # Drop what the closing window reported, so the next run starts clean.
        dpy.sync()
        while dpy.pending_events():
            dpy.next_event()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--timeout", type=float, default=10.0)
    parser.add_argument("--name", required=True)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command given")

    dpy = display.Display(os.environ.get("DISPLAY"))
    root = dpy.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    dpy.sync()
    times = [time_one(dpy, root, args.name, command, args.timeout) for _ in range(args.runs)]
    print(f"{statistics.median(times):.2f}")


if __name__ == "__main__":
    sys.exit(main())
