#!/usr/bin/env bash
# Formats the C and C++ sources with the repository's .clang-format.
# Usage: scripts/format.sh          formats every source in place
#        scripts/format.sh --check  changes nothing; lists the files that differ and fails if any do
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mode=${1:-fix}
case "$mode" in fix|--check) ;; *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;; esac

# Tracked and new (not ignored) sources, so a file not yet added is checked too.
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c' | sort -u |
                     while read -r f; do [[ -f $f ]] && echo "$f"; done)

if [[ $mode == fix ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i
  exit 0
fi

differing=$(printf '%s\0' "${files[@]}" |
            xargs -0 -P "$(nproc)" -I{} sh -c 'clang-format --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' _ {} |
            sort)
if [[ -n $differing ]]; then
  echo "These files differ from .clang-format ($(clang-format --version | head -1)):"
  sed 's/^/  /' <<<"$differing"
  echo "Fix them with: scripts/format.sh"
  exit 1
fi
echo "All ${#files[@]} sources match .clang-format."
