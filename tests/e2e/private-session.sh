#!/usr/bin/env bash
# Runs a command in a private D-Bus session on a private X server (scripts/xvfb-run.sh),
# with a runtime folder of its own: the accessibility bus's launcher puts its socket there,
# so that sessions run side by side do not take each other's.
#   private-session.sh COMMAND [ARG...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
runtime=$(mktemp -d "${TMPDIR:-/tmp}/session.XXXXXX") || exit 1
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
dbus-run-session -- "$here/../../scripts/xvfb-run.sh" "$@"
