#!/usr/bin/env python3
"""Validates the software centres' metainfo as appstreamcli does, failing on every error,
warning and information-level issue but two: the metainfo carries both forms of the
developer's name, so that older and newer software centres show it, and each release of
the validator notes the other's form.

    metainfo_test.py APPSTREAMCLI METAINFO
"""
import re
import subprocess
import sys

# (tag, detail) pairs the validator may note; a detail of None matches any.
TOLERATED = {
    ("unknown-tag", "developer"),             # a validator older than the <developer> tag
    ("developer-name-tag-deprecated", None),  # a newer one, of <developer_name>
}
ISSUE = re.compile(r"^([EWIP]): \S+?: ([\w-]+)(?: (.*))?$")


def main():
    appstreamcli, metainfo = sys.argv[1:3]
    done = subprocess.run([appstreamcli, "validate", "--no-net", "--explain", metainfo],
                          capture_output=True, text=True)
    print(done.stdout + done.stderr)
    failures = []
    issues = 0
    for line in done.stdout.splitlines():
        found = ISSUE.match(line)
        if not found:
            continue
        issues += 1
        level, tag, detail = found.groups()
        detail = (detail or "").strip()
        if level != "P" and (tag, None) not in TOLERATED and (tag, detail) not in TOLERATED:
            failures.append(line)
    # Without --strict the validator fails on errors and warnings itself, and says so.
    if done.returncode != 0 or "Validation was successful" not in done.stdout:
        failures.append(f"appstreamcli exited with status {done.returncode}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
