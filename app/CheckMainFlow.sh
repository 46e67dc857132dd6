#!/usr/bin/env bash
# The game from boot to song select against the local account service: the start scene's tap
# leads to the main scene, where a signed-out songs press opens the login window without a scene
# change, a wrong password shows its text, the right one pressed twice in one frame sends one login
# request, and songs then reaches song select, where an automatic play leads to the result scene
# and its rating change finds its event registered. The run's password is made for it, and afterwards it
# must be nowhere in the log, the screenshots' label texts or the data folder.
# CheckMainFlow.sh GAME SERVER DATA_TOOL SCRIPT WORK
set -euo pipefail
game=$1 server=$2 data_tool=$3 script=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
cd "$work"
fail() { echo "CheckMainFlow: $*" >&2; exit 1; }

password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 16)
[[ ${#password} -ge 12 ]] || fail "no password made"
# The service reads its users from a file; it and the filled-in script are removed after the run.
printf '[{"username": "demo", "password": "%s"}]\n' "$password" > users.json
sed "s/PASSWORD_HERE/$password/g" "$script" > main-flow.ui

coproc account { exec "$server" --port 0 --users users.json --test-control; }
trap 'kill "$account_PID" 2>/dev/null || true; rm -f "$work/users.json" "$work/main-flow.ui"' EXIT
read -r -t 20 listening <&"${account[0]}" || fail "the account service did not start"
[[ $listening == "listening on "* ]] || fail "the account service said: $listening"
url="http://127.0.0.1:${listening#listening on }"

set +e
timeout 300 "$game" --headless --size 480x270 --data-dir data --device-id main-flow-test --account-url "$url" \
    --ui-script main-flow.ui --auto --frames 12000 > game.log 2>&1
rc=$?
set -e
[[ $rc -eq 0 ]] || { cat game.log >&2; fail "the game exited with $rc"; }

stats=$(curl -sf "$url/test/stats") || fail "no stats from the account service"
[[ $stats == *'"loginRequests":2'* ]] || fail "expected two login requests (the wrong one and one for the double press): $stats"
grep -q "Login failed: InvalidCredentials" game.log || fail "no warning for the refused login"
changes=$(grep -o "Scene changed: [^:]* at" game.log | tr '\n' '|')
[[ $changes == *"Main Scene -> Song Select Scene at|Scene changed: Song Select Scene -> Gameplay at|Scene changed: Gameplay -> Result Scene at|" ]] ||
    fail "scene changes: $changes"
! grep -q "hasn't been registered" game.log || fail "an event without listeners: $(grep "hasn't been registered" game.log)"
[[ $changes != *"Main Scene -> "*"Main Scene -> "* ]] || fail "more than one change left the main scene: $changes"

"$data_tool" --data-dir data --device-id main-flow-test settings list > settings.txt 2>&1 || true
for place in game.log settings.txt ./*.png.txt data; do
    if grep -rqaF -- "$password" "$place"; then
        fail "the password shows in $place"
    fi
done
ls ./*.png.txt > /dev/null || fail "no screenshot label texts"
echo "main flow passed"
