#!/usr/bin/python3
"""Times programs from their start until their window is painted, on the X server in $DISPLAY.

The end point is the last drawing on the screen before a quiet period: the X DAMAGE
extension reports every drawing on the root window and its inferiors, so the time of the
last report before QUIET ms pass without one is when the window was complete. Each run
also reads the program's peak resident memory (VmHWM) at that moment, then ends it.

  paint_wait.py --runs N [--quiet MS] --case NAME:DIR:CMD... [--case ...]

Each case runs with DIR as working directory and as HOME, standard error into DIR/err.
Runs of the cases are interleaved (a, b, a, b, ...). Prints one line per case:
NAME median-ms min-ms median-peak-KB.
"""
import argparse
import os
import select
import signal
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage

from interleaved import peak_kb, run_and_print


def drain(dpy):
    while dpy.pending_events():
        dpy.next_event()


def time_one(dpy, case, quiet, timeout):
    name, folder, command = case
    env = dict(os.environ, HOME=folder, VIMBORC_OUTPUT=os.path.join(folder, "unused"))
    drain(dpy)
    with open(os.path.join(folder, "err"), "wb") as err:
        start = time.perf_counter()
        proc = subprocess.Popen(command, cwd=folder, env=env, stdout=subprocess.DEVNULL,
                                stderr=err)
    last = None
    peak = -1
    try:
        deadline = start + timeout
        while True:
            now = time.perf_counter()
            if now > deadline:
                raise SystemExit(f"{name}: nothing painted within {timeout} s")
            wait = deadline - now if last is None else last + quiet - now
            if wait <= 0:
                break
            if not dpy.pending_events():
                select.select([dpy.fileno()], [], [], wait)
            got = False
            while dpy.pending_events():
                event = dpy.next_event()
                if event.type == dpy.extension_event.DamageNotify:
                    got = True
            if got:
                last = time.perf_counter()
                peak = peak_kb(proc.pid)
        peak = max(peak, peak_kb(proc.pid))
        return (last - start) * 1000.0, peak
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        dpy.sync()
        drain(dpy)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--quiet", type=float, default=400.0, help="ms without drawing")
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--case", action="append", required=True,
                        help="NAME:DIR:COMMAND (the command split at spaces)")
    args = parser.parse_args()
    cases = []
    for given in args.case:
        name, folder, command = given.split(":", 2)
        cases.append((name, folder, command.split()))

    dpy = display.Display(os.environ.get("DISPLAY"))
    if not dpy.has_extension("DAMAGE"):
        raise SystemExit("the X server has no DAMAGE extension")
    dpy.damage_query_version()
    root = dpy.screen().root
    root.damage_create(damage.DamageReportRawRectangles)
    dpy.sync()
    run_and_print(cases, lambda case: time_one(dpy, case, args.quiet / 1000.0, args.timeout),
                  args.runs)

if __name__ == "__main__":
    sys.exit(main())
