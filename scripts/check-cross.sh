#!/usr/bin/env bash
# Builds the editor for other machines and runs its unit tests there, each in a fresh copy
# of a clean Debian root (see scripts/roots.sh) so that the build machine's own packages
# stay as they are: i386 with Debian's i686 cross compiler (the x86-64 kernel runs the
# tests as they are), arm64 with g++-aarch64-linux-gnu (the tests run under qemu-user).
# The target's libraries come by multiarch (dpkg --add-architecture and the -dev packages
# of the build and test sets for it); the tools, and the sets' tools the configure step
# looks for, are the build machine's. The unit tests are the config, hostile, kit, ui and
# text groups less those that need an X server, a terminal or valgrind.
#   scripts/check-cross.sh [i386|arm64]...       (default: both, one after the other)
# RELEASE the Debian release (default bookworm); VIMBORC_ROOTS and JOBS as check-roots.sh.
# Needs root, mmdebstrap, unshare and the network to Debian's archive.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
roots=${VIMBORC_ROOTS:-/var/tmp/vimborc-roots}
jobs=${JOBS:-4}
release=${RELEASE:-bookworm}
[ "$(id -u)" -eq 0 ] || { echo "check-cross.sh: run as root (it makes and enters roots)" >&2; exit 2; }
[ $# -gt 0 ] || set -- i386 arm64
stamp=$(date -u +%Y%m%dT%H%M%SZ)
# shellcheck source=scripts/roots.sh
source "$here/scripts/roots.sh"

# What each target needs besides its libraries: the cross compiler, and the emulator.
declare -A tools=([i386]="g++-i686-linux-gnu" [arm64]="g++-aarch64-linux-gnu qemu-user-static")
for arch in "$@"; do
  [ -n "${tools[$arch]+x}" ] || { echo "check-cross.sh: no target \"$arch\" (i386, arm64)" >&2; exit 2; }
done
# The libraries of the build and test sets, for the target: their -dev packages. The
# sanitizer runtime is for clang's runs, which a cross build does not make.
libraries=$("$here/scripts/install-deps.sh" --list build test | grep -E '^lib.*-dev$' | grep -v '^libclang-rt')

check_arch() {
  local arch=$1 logs=$roots/logs/cross-$1-$stamp dir=$roots/work-cross-$1-$stamp status=0
  mkdir -p "$logs"
  fresh_root "$release" "$dir" "$logs/mmdebstrap.log" || return 1
  git -C "$here" archive --format=tar --prefix=src/ HEAD | tar -xf - -C "$dir/root"
  echo "== $arch ($release): installing, building, testing"
  local started=$SECONDS
  in_root "$dir" "apt-cross-$release" root 022 "
    set -e
    export DEBIAN_FRONTEND=noninteractive
    src/scripts/install-deps.sh
    dpkg --add-architecture $arch
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends ${tools[$arch]} $(printf '%s:'"$arch"' ' $libraries)
    cmake -S src -B build -G Ninja -DVIMBORC_WERROR=ON -DCMAKE_TOOLCHAIN_FILE=\$PWD/src/cmake/toolchains/$arch.cmake
    cmake --build build -j $jobs
    file build/vimborc-editor
    cd build && ctest --output-on-failure -j $jobs -R '^(config|hostile|kit|ui|text)\\.' -LE '^(x11|terminal|valgrind)\$'
    " >"$logs/build.log" 2>&1 || status=$?
  echo "   $(grep -E 'vimborc-editor: ELF' "$logs/build.log" | sed 's/^[^:]*: //' | cut -d, -f1-2 || true)"
  echo "   $(grep -E '[0-9]+% tests passed' "$logs/build.log" | tail -1 || true)"
  echo "   status $status after $((SECONDS - started)) s; log $logs/build.log"
  remove_root "$dir" || status=1
  return "$status"
}

overall=0
for arch in "$@"; do
  check_arch "$arch" || overall=1
done
exit "$overall"
