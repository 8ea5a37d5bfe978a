#!/usr/bin/env bash
# Runs the reading benchmark of an existing build: bench/run-read-bench.sh [build-dir]
set -eu
build="${1:-build}"
exe="$build/bench/read_bench"
if [ ! -x "$exe" ]; then
  echo "no $exe: build the target read_bench first" >&2
  exit 1
fi
exec "$exe"
