"""What the package tests share: failures collected, so that one run names them all;
commands run for their output; the Debian package made from a build tree."""
import os
import subprocess

FAILURES = []


def check(ok, what):
    if not ok:
        FAILURES.append(what)


def run(*command, cwd=None):
    return subprocess.run(command, cwd=cwd, check=True, capture_output=True, text=True).stdout


# Makes the build tree's package in the folder `into`, under the given umask or the
# caller's; the path of the one .deb made.
def make_package(build, into, umask=-1):
    subprocess.run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"),
                    "-B", into], check=True, capture_output=True, umask=umask)
    debs = [name for name in os.listdir(into) if name.endswith(".deb")]
    check(len(debs) == 1, f"cpack made {debs}")
    return os.path.join(into, debs[0]) if len(debs) == 1 else None


# Prints the failures; the exit status.
def report():
    for failure in FAILURES:
        print("FAIL:", failure)
    return 1 if FAILURES else 0
