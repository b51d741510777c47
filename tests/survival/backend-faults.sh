#!/usr/bin/env bash
# backend-faults.sh DRIVER [GROUP...]: plays a seasoned, signed-in player against the stand-in backend while the
# endpoints of each group answer with one fault (hang, error status, malformed JSON, wrong signature, another player's
# state), then again once the backend is sound. Without groups, the device registration meets each fault alone, since
# every other request waits for it, and so does another player's settings document; five more runs give every other
# group every fault, each a different one in each run. With groups, each of them meets each fault alone. The game must
# reach the map and run on with its popups closed as it does offline, must not end with an error, and must keep the
# player's progress in both runs; another player's state must never become the player's.
# The backend is one for all cases, so that it keeps the player; the faults are set by its control request.
set -uo pipefail
driver=$(realpath "$1")
shift
# shellcheck source=tests/survival/player.sh
source "$(dirname "$0")/player.sh"
folder=$(mktemp -d)
backend=
trap '[[ -z $backend ]] || kill "$backend" 2>/dev/null; rm -rf "$folder"' EXIT
cd "$folder" || exit 1
failures=0
utc="2026-01-15 12:00:00"

declare -A groups=(
  [devices]="/devices/*"
  [users]="/users/*"
  [settings]="/game/v1/user-settings/* /game/v2/user-settings/* /save /profile/*"
  [features]="/game/v1/features/* /game/v1/ab-tests/* /game/v3/configuration/* /game/v1/asset-bundles/*"
  [identity]="/identity/*"
  [files]="/files/* /user-support-uploads/*"
  [events]="/game/v1/tournament/* /game/v1/level-dash/* /game/v1/star-tournament/* /game/v2/star-tournament/*
    /game/v1/leaderboards/*"
  [support]="/game/v1/user-support-conversations/* /game/v1/engagement-reward/*"
  [crash]="/crash-attachments /crash-reports /hotfix/*"
)
faults=(hang error-status malformed-json wrong-signature another-player)
chosen=("$@")
mapfile -t names < <(printf '%s\n' "${!groups[@]}" | sort)

startBackend "$driver" "$folder" "$utc" || exit 1

setFault() {
  local pattern
  for pattern in $1; do
    curl -sf --cacert "$FIZZMERE_CERTIFICATE_AUTHORITY" -d "{\"path\": \"$pattern\", \"fault\": \"$2\"}" \
      "$FIZZMERE_CLOUD_URL/stand-in/fault" >/dev/null || { echo "the backend took no fault $2 for $pattern" >&2; exit 1; }
  done
}

values() { printedProgress "$1" | head -n 1; }
run() {
  "$driver" --data-dir "$1" --no-draw --mute --utc "$utc" script >out 2>log
}
fail() { echo "FAIL $*" >&2; tail -n 10 log >&2; failures=$((failures + 1)); }

# A player who has played the story online and signed in with Google, then won a few levels and owns coins and
# boosters, and has synchronized that with the backend.
printf '%s\n' "wait MainMapView" "story" "close-popups-until LevelStartView 60" "settle" "back" "settle" \
  "tap MainMapButtonsView/Settings" "wait SettingsView" "settle" "tap SettingsView/SignIn" "wait InfoView" "settle" \
  "frames 60" "tap InfoView/Ok" "wait LoginView" "settle" "sign-in approve Ada Quill" "tap LoginView/PlatformButton" \
  "wait AuthenticationResultView 30" "settle" "tap AuthenticationResultView/Ok" "settle" "expect signed-in google" \
  "back" "settle" "frames 300" "quit" >script
run base || { echo "the player did not sign in" >&2; cat log >&2; exit 1; }
season base 6 777 3 || exit 1
# The map, with its popups closed.
onTheMap=("close-popups" "settle" "frames 300" "close-popups" "settle" "wait MainMapView")
{ echo "wait MainMapView"; printf '%s\n' "${onTheMap[@]}"; echo "frames 600"; printProgress; echo "expect signed-in google"
  echo "quit"; } >script
run base || { echo "the seasoned player did not start" >&2; cat log >&2; exit 1; }
kept=$(values out)
[[ $kept == *coins=777* ]] || { echo "the seasoned player holds '$kept'" >&2; exit 1; }
echo "progress: $kept"

# With time for every request of the start to be answered or to time out between two looks at the map.
{ echo "wait MainMapView 30"; printProgress; printf '%s\n' "${onTheMap[@]}"; echo "frames 600"
  printf '%s\n' "${onTheMap[@]}"; printProgress; echo "quit"; } >faulty.script
{ echo "wait MainMapView 30"; echo "frames 300"; printProgress; echo "quit"; } >sound.script

# Plays one case: each "GROUP=FAULT" of its words is set for the faulty run and cleared before the sound one.
play() {
  local case=$* pair status printed said
  rm -rf data && cp -a base data
  for pair in "$@"; do setFault "${groups[${pair%=*}]}" "${pair#*=}"; done
  cp faulty.script script
  run data
  status=$?
  for pair in "$@"; do setFault "${groups[${pair%=*}]}" none; done
  printed=$(printedProgress out)
  said=$(grep -iE 'warning|error|cannot|failed' log | sort -u | head -n 3 | cut -c1-160 | paste -sd'|')
  if ((status != 0)); then
    fail "$case: the game ended with $status"
    return
  fi
  if [[ $(wc -l <<<"$printed") -lt 2 ]] || grep -qv -F "$kept" <<<"$printed"; then
    fail "$case: the faulty run shows '$printed' instead of '$kept'"
    return
  fi
  # Alone, since a refused signature elsewhere logs the player out before the settings are fetched.
  if [[ $case == settings=another-player ]] && ! grep -q "the settings of user user-stranger" log; then
    fail "$case: the game did not say that it ignored another player's settings"
    return
  fi
  cp sound.script script
  run data || { fail "$case: the game did not start against the sound backend"; return; }
  [[ $(values out) == "$kept" ]] || { fail "$case: the next run holds '$(values out)' instead of '$kept'"; return; }
  echo "ok $case: ${said:-(said nothing)}"
}

if ((${#chosen[@]})); then
  for group in "${chosen[@]}"; do
    [[ -n ${groups[$group]:-} ]] || { echo "no group $group" >&2; exit 2; }
    for fault in "${faults[@]}"; do play "$group=$fault"; done
  done
else
  for fault in "${faults[@]}"; do play "devices=$fault"; done
  play settings=another-player
  mapfile -t names < <(printf '%s\n' "${names[@]}" | grep -vx devices)
  for ((turn = 0; turn < ${#faults[@]}; ++turn)); do
    pairs=()
    for index in "${!names[@]}"; do pairs+=("${names[index]}=${faults[(index + turn) % ${#faults[@]}]}"); done
    play "${pairs[@]}"
  done
fi

((failures == 0)) || { echo "$failures backend faults were not survived" >&2; exit 1; }
echo "every backend fault was survived"
