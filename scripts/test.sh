#!/usr/bin/env bash
# Installs what is missing, checks the format, builds and tests the release build, checks the naming rule,
# then builds and tests the sanitised builds with their debug checks on.
# Usage: scripts/test.sh [format|release|tidy|sanitize|tsan|all]   (default: all)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
what=${1:-all}

# run_suite <name> <target> <ctest args> -- <cmake args>
run_suite() {
  local name=$1 target=$2 filter=$3; shift 4
  local dir="$root/build/$name"
  echo "== $name build"
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" --target "$target"
  echo "== $name tests"
  # shellcheck disable=SC2086
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600 $filter)
}

# Each stage says what it cost, so the whole run can be kept well inside CI's time limit.
stage_start=$SECONDS
stage_done() {
  echo "== $1 took $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

case "$what" in format|release|tidy|sanitize|tsan|all) ;; *) echo "unknown suite: $what" >&2; exit 2 ;; esac
if [[ $what == format || $what == all ]]; then
  echo "== format"
  "$root/scripts/format.sh" --check
  stage_done format
fi
if [[ $what == release || $what == all ]]; then
  run_suite release all "" -- -DCMAKE_BUILD_TYPE=Release
  stage_done release
fi
# The naming rule on every source, with the release build's compile database.
if [[ $what == tidy || $what == all ]]; then
  echo "== tidy"
  [[ -f $root/build/release/compile_commands.json ]] ||
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  TIDY_JOBS=$jobs "$root/scripts/tidy.sh" --build build/release --all
  stage_done tidy
fi
# The sanitised builds keep the debug checks (assert, main-thread and GL error checks) on.
if [[ $what == sanitize || $what == all ]]; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run_suite sanitize all "" -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVANE_SANITIZE=ON -DLUMIVANE_DCHECKS=ON -DLUMIVANE_BENCHMARKS=OFF
  stage_done sanitize
fi
if [[ $what == tsan || $what == all ]]; then
  # Only the suites that cross threads are built with ThreadSanitizer.
  TSAN_OPTIONS=halt_on_error=1 \
    run_suite tsan threads_tests "-L threads" -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVANE_TSAN=ON -DLUMIVANE_DCHECKS=ON -DLUMIVANE_BENCHMARKS=OFF
  stage_done tsan
fi
echo "== all suites passed"
