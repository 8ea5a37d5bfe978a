#!/usr/bin/env bash
# Builds the two fuzz targets with libFuzzer and the address and undefined-behaviour
# sanitizers, runs each for SECONDS seconds (default 60) on a copy of the seed corpus and
# exits non-zero on any finding: a crash, a sanitizer report, a leak, an input that takes
# over a second, or memory over 2 GB. Findings are kept in the build directory.
#   usage: fuzz/run.sh [SECONDS]      build directory: $BUILD_FUZZ (default build-fuzz)
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_FUZZ:-$root/build-fuzz}
build=$(mkdir -p "$build" && cd "$build" && pwd)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVIMBORC_FUZZ=ON -DVIMBORC_SANITIZE=address,undefined >/dev/null
cmake --build "$build" --target fuzz_line fuzz_file

# The committed corpus stays as it is: the fuzzer grows a copy in a scratch directory,
# which also holds the files the targets write (in memory when /dev/shm allows).
scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
findings="$build/fuzz/findings"
mkdir -p "$findings"

status=0
for kind in line file; do
  target="fuzz_$kind"
  corpus="$scratch/corpus-$kind"
  mkdir -p "$corpus" "$scratch/tmp"
  cp "$root/fuzz/corpus/$kind/"* "$corpus/"
  seeds=$(find "$corpus" -type f | wc -l)
  log="$build/fuzz/$target.log"
  echo "== $target: $seeds seed files, $seconds s"
  if TMPDIR="$scratch/tmp" "$build/fuzz/$target" \
       -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -detect_leaks=1 \
       -print_final_stats=1 -dict="$root/fuzz/resource.dict" \
       -artifact_prefix="$findings/$target-" "$corpus" >"$log" 2>&1; then
    grep -a '^stat::' "$log"
    echo "corpus grown to $(find "$corpus" -type f | wc -l) files"
  else
    status=1
    echo "$target found a problem (full log: $log, inputs: $findings):"
    first=$(grep -a -n -m1 -E '^(round trip:|broken setting|the two readings|the reader and the plain one)|==[0-9]+==|runtime error' \
            "$log" | cut -d: -f1)
    sed -n "${first:-1},+60p" "$log"
  fi
done
exit $status
