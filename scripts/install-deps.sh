#!/usr/bin/env bash
# Installs the Debian packages the editor needs to build, run and be tested.
# As root it runs apt-get itself; otherwise it prints the one command to run and stops.
set -eu
packages=(
  cmake ninja-build g++ make pkg-config
  libgtest-dev libgmock-dev
  libfltk1.3-dev libxft-dev libfontconfig-dev fonts-dejavu-core librsvg2-bin libncurses-dev tmux
  xvfb xdotool x11-apps x11-utils x11-xserver-utils imagemagick python3 python3-xlib openbox
  desktop-file-utils appstream mandoc groff-base dpkg-dev file lintian
  clang libclang-rt-14-dev valgrind
)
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
