#!/usr/bin/env bash
# The test suite under sanitizers: everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the threaded layers (the platform layer, its real windows
# and the editor) with ThreadSanitizer, the layer's and the editor's in-process suites
# also twenty times over in one process each, where an interleaving that shows once in
# twenty runs and state one test leaves for the next both come to light. Any report fails
# the run.
#   usage: scripts/sanitize.sh            build directories: build-asan, build-tsan
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp

run() {  # run NAME SANITIZERS CTEST-ARGS...
  local build="$root/build-$1" sanitizers=$2
  shift 2
  cmake -S "$root" -B "$build" -G Ninja -DVIMBORC_WERROR=ON \
    -DVIMBORC_SANITIZE="$sanitizers" >/dev/null
  cmake --build "$build" -j "$jobs"
  (cd "$build" && ctest --output-on-failure -j "$jobs" "$@")
}

echo "== AddressSanitizer and UndefinedBehaviorSanitizer: the whole suite"
run asan address,undefined
echo "== ThreadSanitizer: the platform layer, its real windows and the editor"
run tsan thread -E '^(config|hostile)\.'
echo "== ThreadSanitizer: the platform layer and the editor, each suite twenty times in one process"
for suite in kit/kit_tests ui/ui_tests; do
  (cd "$root/build-tsan/tests/${suite%/*}" && "./${suite#*/}" --gtest_repeat=20 --gtest_brief=1)
done
