# What check-roots.sh and check-cross.sh share: clean Debian roots made by mmdebstrap
# (apt, make and git only), kept as tarballs in $roots for re-use, unpacked afresh for each
# check, and commands run inside them. Sourced, with `roots` set.

# Makes ROOTS/<release>.tar once; the path of it.
#   base_root RELEASE LOG
base_root() {
  local release=$1 log=$2 base=$roots/$1.tar
  if [ ! -f "$base" ]; then
    mmdebstrap --variant=apt --include=make,git,ca-certificates "$release" "$roots/$release.new.tar" \
      >"$log" 2>&1 || { echo "check: mmdebstrap failed, see $log" >&2; return 1; }
    mv "$roots/$release.new.tar" "$base"
  fi
  echo "$base"
}

# Unpacks a fresh copy of RELEASE's base root in DIR, with an ordinary user "builder" (uid
# 1000, without the passwd package the root does not have) and DIR/srv for what is given.
#   fresh_root RELEASE DIR LOG
fresh_root() {
  local base
  base=$(base_root "$1" "$3") || return 1
  mkdir "$2"
  tar -xf "$base" -C "$2" || { echo "check: cannot unpack $base" >&2; return 1; }
  echo "builder:x:1000:1000:builder:/home/builder:/bin/bash" >>"$2/etc/passwd"
  echo "builder:x:1000:" >>"$2/etc/group"
  echo "builder:*:19000:0:99999:7:::" >>"$2/etc/shadow"
  install -d -o 1000 -g 1000 -m 0755 "$2/home/builder"
  mkdir -p "$2/srv"
}

# Runs a command in the root DIR, in its own mount and process namespaces: /proc, /dev and
# the package cache ROOTS/CACHE (kept across roots of one release; one check at a time uses
# it, as apt locks it) are mounted for it and gone when it ends, with every process it left.
#   in_root DIR CACHE USER UMASK COMMAND          (USER root or builder)
in_root() {
  local dir=$1 cache=$roots/$2 user=$3 mask=$4 command=$5 home=/root spec=()
  mkdir -p "$cache/partial"
  if [ "$user" != root ]; then home=/home/$user; spec=(--userspec=1000:1000 --groups=1000); fi
  unshare --mount --pid --fork --mount-proc="$dir/proc" /bin/bash -c '
    set -e
    dir=$1 cache=$2; shift 2
    mount --rbind /dev "$dir/dev"
    mount --bind "$cache" "$dir/var/cache/apt/archives"
    exec chroot "$@"' in_root "$dir" "$cache" "${spec[@]}" "$dir" \
    /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME="$home" USER="$user" LOGNAME="$user" \
    SHELL=/bin/bash LANG=C.UTF-8 /bin/bash -c "umask $mask && cd && $command"
}

# A root is removed only once nothing is mounted in it any more.
remove_root() {
  if grep -q " $1/" /proc/self/mounts; then
    echo "check: $1 still has mounts; left in place" >&2
    return 1
  fi
  rm -rf "$1"
}
