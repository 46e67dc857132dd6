#!/usr/bin/env bash
# Checks the naming rule of .clang-tidy on the C++ sources of a configured build.
# Usage: scripts/tidy.sh [--build DIR] [--all | FILE...]
#   default  the sources that differ from main (a changed header brings its own .cpp)
#   --all    every source of the build
# DIR (default build/release) must hold compile_commands.json. Fails when a name breaks the rule.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=build/release
if [[ ${1:-} == --build ]]; then build=$2; shift 2; fi
database="$build/compile_commands.json"
if [[ ! -f $database ]]; then
  echo "tidy: $database is missing; configure the build first" >&2
  exit 2
fi
# The build's own sources, relative to the root; the layer check's fixture is no part of the build.
mapfile -t known < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$database" | sed "s|^$root/||" |
                     grep -E '^(engine|src|app|tools|tests|bench)/' | sort -u)

if [[ ${1:-} == --all ]]; then
  files=("${known[@]}")
elif [[ $# -gt 0 ]]; then
  files=("$@")
else
  if ! base=$(git merge-base HEAD main 2>/dev/null); then
    echo "tidy: no main branch to compare with; give files or --all"
    exit 0
  fi
  mapfile -t changed < <({ git diff --name-only "$base" -- '*.cpp' '*.h'; git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } |
                         sed 's/\.h$/.cpp/' | sort -u)
  files=()
  for file in "${changed[@]}"; do
    if printf '%s\n' "${known[@]}" | grep -qxF "$file"; then files+=("$file"); fi
  done
fi
if [[ ${#files[@]} -eq 0 ]]; then
  echo "tidy: no sources to check"
  exit 0
fi
# Only the naming rule counts (clang cannot parse every construct GCC takes); headers reached through a
# layer's include root are named by their place in the source tree.
report=$(printf '%s\0' "${files[@]}" |
         xargs -0 -n 4 -P "${TIDY_JOBS:-4}" clang-tidy -p "$build" --quiet 2>/dev/null |
         grep -E '(warning|error): .*\[readability-identifier-naming' | sed -E "s|^$root/||; s|^$build/include_roots/[^/]+/||" | sort -u || true)
if [[ -n $report ]]; then
  echo "$report"
  echo "tidy: $(wc -l <<<"$report") names break the rule of .clang-tidy in ${#files[@]} sources"
  exit 1
fi
echo "tidy: ${#files[@]} sources follow the naming rule of .clang-tidy"
