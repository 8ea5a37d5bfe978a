#!/usr/bin/python3
"""Times programs in a terminal of their own (a pseudo-terminal of 80 x 24), from their
start until their first full screen (the last output before a quiet period), or until they
exit. Runs of the cases are interleaved (a, b, a, b, ...), after one untimed run of each.

  terminal_wait.py --runs N [--quiet MS] [--until screen|exit] --case NAME:DIR:CMD...

Each case runs with DIR as working directory and as HOME; the command is split as a shell
would (quotes group words).
With --until exit the program has no terminal: its standard input is /dev/null and its
output goes to DIR/out. Prints one line per case: NAME median-ms min-ms median-peak-KB
mapped-objects, the peak resident memory (VmHWM) and the count of shared objects mapped
read at the end point (for --until exit: the peak GNU time reports, and -1).
"""
import argparse
import fcntl
import os
import pty
import select
import shlex
import signal
import struct
import subprocess
import sys
import termios
import time

from interleaved import peak_kb, run_and_print


def mapped_objects(pid):
    try:
        with open(f"/proc/{pid}/maps") as maps:
            return len({line.split()[5] for line in maps
                        if len(line.split()) > 5 and ".so" in line.split()[5]})
    except OSError:
        return -1


def environment(folder):
    env = dict(os.environ, HOME=folder, VIMBORC_OUTPUT=os.path.join(folder, "unused"),
               TERM="xterm-256color", LANG="C.UTF-8")
    env.pop("DISPLAY", None)
    return env


def until_screen(case, quiet, timeout):
    name, folder, command = case
    controller, terminal = pty.openpty()
    fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    with open(os.path.join(folder, "err"), "wb") as err:
        start = time.perf_counter()
        proc = subprocess.Popen(command, cwd=folder, env=environment(folder), stdin=terminal,
                                stdout=terminal, stderr=err, start_new_session=True)
    os.close(terminal)
    last = None
    try:
        deadline = start + timeout
        while True:
            now = time.perf_counter()
            if now > deadline:
                raise SystemExit(f"{name}: no screen within {timeout} s")
            wait = deadline - now if last is None else last + quiet - now
            if wait <= 0:
                break
            ready, _, _ = select.select([controller], [], [], wait)
            if ready:
                try:
                    got = os.read(controller, 65536)
                except OSError:
                    got = b""
                if not got:
                    raise SystemExit(f"{name}: the program ended before its screen")
                last = time.perf_counter()
        return (last - start) * 1000.0, peak_kb(proc.pid), mapped_objects(proc.pid)
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        os.close(controller)


def until_exit(case, quiet, timeout):
    name, folder, command = case
    # GNU time reads the peak from the kernel's account, which would otherwise carry this
    # interpreter's own, from before the exec.
    peak = os.path.join(folder, "peak")
    with open(os.path.join(folder, "out"), "wb") as out:
        start = time.perf_counter()
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", peak] + command, cwd=folder,
                       env=environment(folder), stdin=subprocess.DEVNULL, stdout=out,
                       stderr=out, timeout=timeout)
        elapsed = time.perf_counter() - start
    with open(peak) as kb:
        return elapsed * 1000.0, int(kb.read().split()[-1]), -1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--quiet", type=float, default=300.0, help="ms without output")
    parser.add_argument("--timeout", type=float, default=30.0)
    parser.add_argument("--until", choices=("screen", "exit"), default="screen")
    parser.add_argument("--case", action="append", required=True,
                        help="NAME:DIR:COMMAND (the command split at spaces)")
    args = parser.parse_args()
    cases = [tuple(given.split(":", 2)) for given in args.case]
    cases = [(name, folder, shlex.split(command)) for name, folder, command in cases]
    time_one = until_screen if args.until == "screen" else until_exit
    run_and_print(cases, lambda case: time_one(case, args.quiet / 1000.0, args.timeout),
                  args.runs)

if __name__ == "__main__":
    sys.exit(main())
