#!/usr/bin/env bash
# Installs what is missing, builds the release build and runs the game with its bundled content,
# next to the local account service on loopback, which also serves the game's web site (version
# and changelog) from content/site.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" -j "$(nproc)" --target lumivane lumivane-account-server lumivane-account
# The service makes the demo account with a random password and prints it once; it is read from
# the pipe, never written to a file, and the service stops with the game.
coproc account { exec "$root/build/release/tools/account_server/lumivane-account-server" --port 0 --site-dir "$root/content/site"; }
trap 'kill "$account_PID" 2>/dev/null || true' EXIT
read -r demo_line <&"${account[0]}"
read -r listening_line <&"${account[0]}"
[[ $listening_line == "listening on "* ]] || { echo "the account service did not start" >&2; exit 1; }
echo "$demo_line"
service="http://127.0.0.1:${listening_line#listening on }"
"$root/build/release/app/lumivane" --account-url "$service" --site-url "$service" "$@"
