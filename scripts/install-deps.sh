#!/usr/bin/env bash
# Installs the Debian packages the editor needs, by set:
#   build    the compiler, CMake and the libraries: what `cmake -DBUILD_TESTING=OFF` needs
#   package  what `make package` runs besides the build (dpkg-shlibdeps, file)
#   run      what the program needs at run time that no library links (the font, its cache)
#   test     the tests, the benchmarks, the sanitizer and fuzzing runs
# With no set named, all four. As root it runs apt-get itself; otherwise it prints the one
# command to run and stops.
#   install-deps.sh [--list] [build|package|run|test]...
set -eu
declare -A sets=(
  [build]="cmake ninja-build g++ make pkg-config
           libfltk1.3-dev libxft-dev libfontconfig-dev libncurses-dev libunistring-dev librsvg2-bin
           libatk1.0-dev libatk-bridge2.0-dev"
  [package]="dpkg-dev file"
  [run]="fonts-dejavu-core fontconfig"
  [test]="libgtest-dev libgmock-dev tmux ncurses-term locales stterm rxvt-unicode xterm screen
          xvfb xdotool x11-apps x11-utils x11-xserver-utils imagemagick python3 python3-xlib openbox
          desktop-file-utils appstream shared-mime-info libxml2-utils xdg-utils libglib2.0-bin mandoc groff-base lintian
          clang libclang-rt-dev valgrind
          dbus at-spi2-core python3-gi gir1.2-atspi-2.0 orca speech-dispatcher gir1.2-gtk-3.0
          dialog whiptail time"
)
list=false
if [ "${1:-}" = --list ]; then list=true; shift; fi
[ $# -gt 0 ] || set -- build package run test
packages=()
for set in "$@"; do
  [ -n "${sets[$set]+x}" ] || { echo "install-deps.sh: no set \"$set\" (build, package, run, test)" >&2; exit 2; }
  # shellcheck disable=SC2206  # the names are split at white space on purpose
  packages+=(${sets[$set]})
done
# --list prints the packages of the sets named, one a line, for checks that compare them.
if $list; then printf '%s\n' "${packages[@]}"; exit 0; fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "missing packages; run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
