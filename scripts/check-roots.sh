#!/usr/bin/env bash
# The README's commands in clean Debian roots, as a new user or a packager meets them.
# For each release a root is made by mmdebstrap with apt, make and git only; in a fresh
# copy of it this checkout's HEAD is given as a clone and as a release tarball (git
# archive: the committed files, no .git), and `make test` and `make package` run four
# times, so that each of root and an ordinary user, umask 022 and 077, and a clone and a
# tarball is tried:
#   root  umask 022  clone      (the first run: it installs the sets)
#   root  umask 077  tarball
#   user  umask 077  clone      (after root installed the sets)
#   user  umask 022  tarball
# The four packages must be one, byte for byte, and lintian (-EviIL +pedantic),
# appstreamcli and desktop-file-validate must have no error and no warning for it.
#   scripts/check-roots.sh [bookworm|trixie]...       (default: both, one after the other)
# VIMBORC_ROOTS is the folder for the cached roots, the downloaded packages and the logs
# (default /var/tmp/vimborc-roots); JOBS the build and test jobs (default 4); RUNS, if set,
# the runs to do, by name (for example "root-022-clone builder-077-clone"). The base roots
# are kept; delete ROOTS/<release>.tar to make one anew. Needs root, mmdebstrap, unshare
# and the network to Debian's archive.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
roots=${VIMBORC_ROOTS:-/var/tmp/vimborc-roots}
jobs=${JOBS:-4}
[ "$(id -u)" -eq 0 ] || { echo "check-roots.sh: run as root (it makes and enters roots)" >&2; exit 2; }
command -v mmdebstrap >/dev/null || { echo "check-roots.sh: needs mmdebstrap" >&2; exit 2; }
[ $# -gt 0 ] || set -- bookworm trixie
for release in "$@"; do
  case $release in bookworm|trixie) ;; *) echo "check-roots.sh: no release \"$release\"" >&2; exit 2;; esac
done
if [ -n "$(git -C "$here" status --porcelain --untracked-files=no)" ]; then
  echo "check-roots.sh: note: uncommitted changes are not in what is checked (HEAD is)" >&2
fi
stamp=$(date -u +%Y%m%dT%H%M%SZ)
version=$(sed -n 's/^project(vimborc_editor VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")

# shellcheck source=scripts/roots.sh
source "$here/scripts/roots.sh"

check_release() {
  local release=$1 logs=$roots/logs/$release-$stamp dir=$roots/work-$release-$stamp
  mkdir -p "$logs"
  fresh_root "$release" "$dir" "$logs/mmdebstrap.log" || return 1
  # What a user downloads: the repository to clone (as a bundle, which any user may clone
  # from), and the release tarball.
  git -C "$here" bundle create -q "$dir/srv/vimborc-editor.bundle" HEAD
  git -C "$here" archive --format=tar.gz --prefix="vimborc-editor-$version/" HEAD \
    >"$dir/srv/vimborc-editor-$version.tar.gz"
  chmod -R a+rX "$dir/srv"
  mkdir -m 0777 "$dir/srv/debs"

  local runs=("root 022 clone" "root 077 tarball" "builder 077 clone" "builder 022 tarball")
  local failed=0 entry user mask source get name started status made=0
  for entry in "${runs[@]}"; do
    read -r user mask source <<<"$entry"
    name=$user-$mask-$source
    if [ -n "${RUNS:-}" ] && [[ " $RUNS " != *" $name "* ]]; then continue; fi
    if [ "$source" = clone ]; then
      get="git clone -q /srv/vimborc-editor.bundle $name && cd $name"
    else
      get="mkdir $name && tar -xzf /srv/vimborc-editor-$version.tar.gz -C $name --strip-components=1 && cd $name"
    fi
    echo "== $release: $user, umask $mask, $source"
    made=$((made + 1))
    started=$SECONDS
    status=0
    in_root "$dir" "apt-$release" "$user" "$mask" \
      "$get && make test JOBS=$jobs && make package JOBS=$jobs && cp build/*.deb /srv/debs/$name.deb" \
      >"$logs/$name.log" 2>&1 || status=$?
    echo "   $(grep -E '[0-9]+% tests passed' "$logs/$name.log" | tail -1 || true)"
    echo "   status $status after $((SECONDS - started)) s; log $logs/$name.log"
    [ "$status" -eq 0 ] || failed=1
  done
  check_packages "$dir" "$release" "$logs" "$made" || failed=1
  cp -a "$dir/srv/debs" "$logs/"
  remove_root "$dir" || failed=1
  if [ "$failed" -eq 0 ]; then echo "== $release: passed"; else echo "== $release: FAILED"; fi
  return "$failed"
}

# The packages made are one, and the validators accept it as installed. Runs in the root,
# which has the tools since `make test` installed them.
check_packages() {
  local dir=$1 release=$2 logs=$3 made=$4 debs first deb failed=0
  mapfile -t debs < <(cd "$dir/srv/debs" && ls ./*.deb 2>/dev/null)
  if [ ${#debs[@]} -ne "$made" ]; then
    echo "   only ${#debs[@]} of $made packages were made"
    failed=1
  fi
  [ ${#debs[@]} -gt 0 ] || return 1
  first=${debs[0]}
  for deb in "${debs[@]:1}"; do
    if cmp -s "$dir/srv/debs/$first" "$dir/srv/debs/$deb"; then
      echo "   $deb is $first, byte for byte"
    else
      echo "   $deb differs from $first"
      failed=1
    fi
  done
  if in_root "$dir" "apt-$release" builder 022 "
      set -e; deb=/srv/debs/$first; out=\$(mktemp -d); dpkg-deb -x \$deb \$out
      echo '-- lintian -EviIL +pedantic'; lintian -EviIL +pedantic --fail-on error,warning \$deb
      echo '-- appstreamcli'; appstreamcli validate --no-net --explain \$out/usr/share/metainfo/*.xml
      echo '-- desktop-file-validate'; found=\$(desktop-file-validate \$out/usr/share/applications/*.desktop); echo \"\$found\"; [ -z \"\$found\" ]
      " >"$logs/validate.log" 2>&1; then
    echo "   lintian, appstreamcli, desktop-file-validate: accepted ($(grep -c '^[IPX]:' "$logs/validate.log") notes, see validate.log)"
  else
    echo "   the validators found fault: $logs/validate.log"
    failed=1
  fi
  return "$failed"
}

overall=0
for release in "$@"; do
  check_release "$release" || overall=1
done
echo "logs: $roots/logs/*-$stamp"
exit "$overall"
