#!/usr/bin/env bash
# Runs the game headless beside the local site (the account service with --site-dir) and checks the
# start scene's changelog notice. Cases:
#   newer      the site is at 9.9.9: the English changelog shows
#   config     the same with the site named by the configuration file's siteUrl
#   older      the site is at 0.0.1: nothing shows (the script's expect-text fails at its line 4)
#   japanese   the language is Japanese and the "ja" changelog is blank: the English one shows
#   stopped    no site answers: a warning, and the tap still leads to the main scene
#   capped     a 2 MiB changelog shows its capped text, and no frame takes 50 ms or more
# CheckStartNotice.sh GAME SERVER SCRIPTS WORK CASE
set -euo pipefail
game=$1 server=$2 scripts=$3 work=$4 case=$5
rm -rf "$work"
mkdir -p "$work/site/changelog"
cd "$work"
fail() { echo "$case: $*" >&2; exit 1; }

version=9.9.9
[[ $case == older ]] && version=0.0.1
echo "$version" > site/version.txt
printf 'Everything is new in 9.9.9.\nSecond line.\n' > site/changelog/en.txt
printf '   \n' > site/changelog/ja.txt
if [[ $case == capped ]]; then
    line=$(printf 'x%.0s' $(seq 1 99))
    { echo "The first line of a long changelog."; for _ in $(seq 1 21000); do echo "$line"; done; } > site/changelog/en.txt
fi

url=
if [[ $case == stopped ]]; then
    # A port nothing listens on: every request is refused.
    url="http://127.0.0.1:9"
else
    # The service prints its demo account first, then the port it listens on.
    coproc site { exec "$server" --port 0 --site-dir "$work/site" 2>&1; }
    trap 'kill "$site_PID" 2>/dev/null || true' EXIT
    listening=
    for _ in 1 2; do
        read -r listening <&"${site[0]}" || fail "the site did not start"
        [[ $listening == "listening on "* ]] && break
    done
    [[ $listening == "listening on "* ]] || fail "the site did not start: $listening"
    url="http://127.0.0.1:${listening#listening on }"
fi

script=notice-shown.ui
case $case in
    stopped) script=notice-tap-still-starts.ui ;;
    capped) script=notice-capped.ui ;;
esac
env=()
[[ $case == japanese ]] && env=(env -u LC_ALL -u LC_MESSAGES LANG=ja_JP.UTF-8)
site_args=(--site-url "$url")
if [[ $case == config ]]; then
    printf '{"siteUrl": "%s"}\n' "$url" > config.json
    site_args=(--config "$work/config.json")
fi
set +e
log=$("${env[@]}" "$game" --headless --size 480x270 --data-dir "$work/data" --device-id notice-test \
    "${site_args[@]}" --frames 3000 --ui-script "$scripts/$script" 2>&1)
rc=$?
set -e
case $case in
    older)
        [[ $rc == 1 && $log == *"notice-shown.ui:4: no visible label shows"* ]] ||
            fail "exit $rc, expected no notice: $log" ;;
    stopped)
        [[ $rc == 0 && $log == *"[Warning] Notice request failed: $url/version: "* ]] ||
            fail "exit $rc, expected a warning and the main scene: $log" ;;
    *)
        [[ $rc == 0 ]] || fail "exit $rc: $log" ;;
esac
echo "$case: passed"
