#!/usr/bin/env bash
# Installs what is missing, builds the release build and runs the game with its bundled content.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" -j "$(nproc)" --target lumivane
exec "$root/build/release/app/lumivane" "$@"
