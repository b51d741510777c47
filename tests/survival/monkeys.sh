#!/usr/bin/env bash
# monkeys.sh DRIVER FIRST LAST [ACTIONS] [WxH]: lets the restless player loose on a new player's game once for each
# seed from FIRST to LAST, ACTIONS actions each (20000 by default), on a screen of WxH (540x960 by default), with its
# sounds played on a card that records them. Each seed gets a data folder of its own; at most JOBS (4 by default) run
# at once. With ONLINE=1 each seed plays against a stand-in backend of its own, beside the driver, that runs every
# live feature of tools/backend/schedule.json.
# Not every seed starts as a new player: seed N starts as one who has won the first W levels, W the (N-1)th word of
# SEASONS, in turn ("0 4 10+ 19 8:0 4+ 11 5:0@development-ads 0@partner-phone" by default: new, then one win short of
# the daily quests, the VIP program and the gate, one who has run out of lives, one who has just won the last hard
# level, one of five wins out of lives on a build with the development ads, whose own views take the ads' place, and a
# new player on a partner phone, whose map gives its gift), with coins and boosters to spend, so that the runs together
# meet the features that a player unlocks over weeks. A word W:L leaves the player L lives. A word that ends in @NAME
# plays every launch of the player's own game with the settings tests/scenarios/settings/NAME.json. A word that ends in
# + (before any @NAME) is a player who is signed in, online, on a phone that they share with a second player,
# whose account holds progress further on, so that signing in as the other meets the choice between the two. A seasoned
# player has seen the explanation of the bonus drop, as those who played an older version of the game have, which shows
# its button on the map. Online, one of eight wins or more won the last of them as the game closed on the level, before
# the map came back: one win earlier they had joined the level rush, the Wafer Heist and the treasure hunt, and were
# told of the hard levels (9 to 11 in the sample schedule) when they stood among them; the last win gave the rush's
# first reward and finished the heist and the hunt, whose reward and chest wait on their maps ("11" is one who has won
# the last hard level so; "19" climbs the heist on). Online, new players and those of four wins, signed out, get live
# settings of their own, as the service may give some players: the age check, the unlimited lives offer with room for
# it among the popups of a session's start, the VIP program from the seventh level and a shop that sells no single
# clear.
# A run whose player took the progress of another account or a backup, after which the game closes, starts the game
# again for the rest of its actions.
# It prints each run's closing line (one a launch), and the log's tail of each run that failed, then the views that the runs saw
# together out of the game's views, and those that it leaves out of the count as no control of the game opens them.
# Online, the backend's support answers one in four requests with 503 and offers each player who writes the backup
# that their device sent last; every user's session ends every five days of its clock, as when they signed in on
# another phone, and every sign-in grant is revoked every seven, as when they took the game's access away; for one
# seed in twelve (signed in), four days on, before their session first ends, the game's version no longer reads the
# user settings; and every other new player, and every other one who has won four and is signed out (by an even
# seed), played an older version signed in with Facebook, which the game no longer offers (its warning, once a run,
# takes the place of the map's first popups).
# Each launch of the game has a time limit that a sound run never meets (a hang inside a frame never ends by itself),
# and the game prints its own log from errors up: an error that it logs fails the run as one that it throws does,
# unless the run caused it on purpose and the error says so (see caused below).
# It fails when any run did, or when they saw less than the share VIEWS of the views, in percent (90 by default).
# With KEEP=1 it leaves the runs' folders, logs and all, and says where.
set -uo pipefail
driver=$(realpath "$1")
first=$2
last=$3
actions=${4:-20000}
size=${5:-540x960}
jobs=${JOBS:-4}
online=${ONLINE:-0}
share=${VIEWS:-90}
seasons=${SEASONS:-0 4 10+ 19 8:0 4+ 11 5:0@development-ads 0@partner-phone}
repository=$(realpath "$(dirname "$0")/../..")
folder=$(mktemp -d)
if [[ ${KEEP:-0} == 1 ]]; then echo "The runs are kept in $folder"; else trap 'rm -rf "$folder"' EXIT; fi

# The driver's own start, which the backend's clock starts with.
utc="2026-01-15 12:00:00"

# The errors that the game must log when the run causes them on purpose, by what they say (with the answer of the
# request, which follows on the next line): the backend's failures now and then, the sessions that it ended and the
# newer version that it requires, the account of the other who shares the phone, which a former Facebook player cannot
# move to, links to gifts that do not hold, a race or tournament joined as the clock's jump ended it, the sign-in
# cancelled or refused, the phone's store turning a payment down, leaving it for later, still holding it or holding
# one that it approved and the game has not yet finished, an
# offer whose pictures are still on their way from the backend, and, once in a launch after the game closed to start
# again with the progress taken, the first patch of the settings refused as stale: the game closes while a patch that
# it sent may be on its way, and when the backend took it, the game starts from the copy before it, is told of the
# newer one and takes it; and a sign-in's token that the clock's jump expired while its registration waited for its
# turn, which the backend refuses and the game renews and sends again (were a token refused that had not expired, the
# game would log that it was refused for the account, which fails the run). Offline, every request fails as no server
# is set. Any other error fails the run.
caused='No server address is set|HTTP/1.1 503 Service Unavailable|"errorInfo":"The session has ended: [^"]*"'
caused+='|"returnCode":-21,"errorInfo":"The account belongs to another user"'
caused+='|^error: UserSynchronization: The account belongs to another user$'
caused+='|"errorInfo":"No reward [a-z-]*"|"errorInfo":"The race [^ ]* has ended"'
caused+='|"errorInfo":"Joining has closed for this period"|"returnCode":-20,"minCompatibleVersion":"99\.0"'
caused+='|^error: [^:]*: /users/v4/create-or-update - Facebook access token was invalid: '
caused+='[{]"returnCode":-13,"errorInfo":"The account'"'"'s token is not valid"'
caused+='|^error: GoogleSynchronization: Login failed: (User cancelled flow|cancelled|.*denied.*)$'
caused+='|^error: IAP: [[]EngineIAPService::ProcessPurchase[]] Purchase failed: [^ ]* - '
caused+='(UserCancelled|PaymentDeclined|PurchaseDeferred|ExistingPurchasePending|DuplicateTransaction) - '
caused+='|^error: SpecialOffers: Offer=[^ ]* is not valid\. Info = Prerequisites Not Resolved$'
caused+='|^after a restart: error: Velmora GWS Core: /game/v2/user-settings/patch - Not latest version error received '
# The quotes are the answer's own, for grep to match.
# shellcheck disable=SC2089
caused+='from server:[ ][{]"returnCode":-8,"userSettings":[{]'
# The line that the log holds where the game starts again after it closed with the progress taken.
restarted='restart: the game closed to start again with the progress taken'
# Each error that the log of a run holds, on one line with the answer that follows it; the first refused patch of the
# settings after a restart begins with "after a restart: ".
# shellcheck disable=SC2317
errorsIn() {
  awk -v restarted="$restarted" '
    function put() { if (fresh && e ~ /^error: [^:]*: [/]game[/]v2[/]user-settings[/]patch - Not latest version /) {
      e = "after a restart: " e; fresh = 0 }; print e; e = "" }
    $0 == restarted { if (e) put(); fresh = 1; next }
    /^error: /{if(e)put(); e=$0; next} e{if(/^ *[{]/)e=e" "$0; put()} END{if(e)put()}' "$1"
}

# xargs calls it through bash -c.
# shellcheck disable=SC2317
one() {
  local seed=$1 run=$folder/$1 backend='' list won lives signed named='' settings=()
  # shellcheck source=tests/survival/player.sh
  source "$repository/tests/survival/player.sh"
  read -r -a list <<<"$seasons"
  won=${list[$(((seed - 1) % ${#list[@]}))]}
  lives='' signed=''
  if [[ $won == *@* ]]; then
    named=${won#*@} won=${won%%@*}
    settings=(--settings "$repository/tests/scenarios/settings/$named.json")
  fi
  [[ $won == *+ ]] && signed=1 won=${won%+}
  [[ $won == *:* ]] && lives=${won#*:} won=${won%%:*}
  ((online)) || signed=
  mkdir -p "$run"
  printf '%s\n' "wait MainMapView 60" "monkey $actions $seed" "quit" >"$run/script"
  # Far more than a sound run takes (at most a tenth of a second an action under the sanitizers).
  local limit=$((300 + actions / 2)) preparation=600
  # The driver within its time limit; 124 when it ran out.
  drive() { timeout -k 30 "$1" "$driver" "${@:2}"; }
  # The driver on the player's own game, with the settings of their build or phone.
  own() { drive "$1" --data-dir data "${settings[@]}" "${@:2}"; }
  local configuration=$repository/assets/Configuration/configuration
  local targeted=''
  if ((online)) && [[ $won == 0 || ($won == 4 && -z $signed) ]]; then
    # The service may set live settings for some players otherwise than the game ships them: new players here, and
    # those who have won four, signed out, are asked to confirm the terms before they play on, are offered unlimited
    # lives on the map from the third level, are let into the VIP program from the seventh, and find no single clear
    # for sale. The map greets a session with up to five popups, not three: the consent, the new offers' and the
    # support's popups ask for a place in every run, and so fill three places before any other of a session's start
    # is counted.
    targeted=1
    cp -r "$configuration" "$run/configuration"
    jq '.isActive = true' "$configuration/AgeInfoConfig.json" >"$run/configuration/AgeInfoConfig.json"
    jq '.LevelRequiredForInfiniteLivesPopup = 3' "$configuration/LivesConfig.json" \
      >"$run/configuration/LivesConfig.json"
    jq '.LevelRequiredForVip = 7' "$configuration/VipProgramConfig.json" >"$run/configuration/VipProgramConfig.json"
    jq '.maxPopupSequence = 5' "$configuration/PopupConfig.json" >"$run/configuration/PopupConfig.json"
    jq 'del(.ShopItems[] | select(.Identifier == "ShopItemBoosterClearSingle"))' "$configuration/ShopConfig.json" \
      >"$run/configuration/ShopConfig.json"
    configuration=$run/configuration
  fi
  local versions=() legacy=()
  if ((online)); then
    ((seed % 12 != 6)) || versions=(--require-version 99.0@345600)
    # The device's id is its seed's, as the driver suggests it to a new data folder. Every other new player, and
    # every other one of four wins signed out (by an even seed), once played the older version with Facebook.
    if ((seed % 2 == 0)) && [[ $won == 0 || ($won == 4 && -z $signed) ]]; then
      legacy=(--legacy-user "fb-$seed@$(printf '%032x' "$seed")")
    fi
    "$(dirname "$driver")/fizzmere-backend" --configuration "$configuration" \
      --utc "$utc" --schedule "$repository/tools/backend/schedule.json" \
      --fail-every '/game/v1/user-support-conversations/*=4' --end-sessions-every 432000 \
      --revoke-grants-every 604800 "${versions[@]}" "${legacy[@]}" \
      >"$run/backend.out" 2>"$run/backend.log" &
    backend=$!
    for _ in $(seq 300); do
      grep -qs '^export FIZZMERE_CERTIFICATE_AUTHORITY' "$run/backend.out" && break
      sleep 0.1
    done
  fi
  local start=$SECONDS status
  (
    if ((online)); then
      grep -qs '^export FIZZMERE_CERTIFICATE_AUTHORITY' "$run/backend.out" || {
        echo "The backend did not start" >&2
        exit 1
      }
      eval "$(grep '^export ' "$run/backend.out")"
    fi
    cd "$run" || exit 1
    printf '%s\n' "wait MainMapView 60" "quit" >first
    ((won == 0 && ${#legacy[@]} == 0)) ||
      own "$preparation" --no-draw --mute --seed "$seed" --utc "$utc" first >out 2>log || exit
    if ((${#legacy[@]})); then
      local userId authSecret
      read -r userId authSecret < <(sed -n 's/^# legacy user: //p' backend.out)
      leaveAFacebookUser data "fb-$seed" "$userId" "$authSecret" 2>>log || exit 1
    fi
    if ((won > 0)); then
      amend data '.pr.se = true' 2>>log || exit 1
      if ((online && won >= 8)); then
        # One win earlier, but not before the eighth, which leads to the tournaments' map first: the level rush that
        # the map offers joined, and the other events' starts seen.
        season data "$((won > 8 ? won - 1 : won))" 5000 3 "$lives" 2>>log || exit 1
        printf '%s\n' "wait MainMapView 60" "close-popups-until LevelRushStartView 60" "settle" \
          "tap LevelRushStartView/Go" "frames 300" "settle" "close-map-popups" "settle" "quit" >settle
        own "$preparation" --no-draw --mute --seed "$seed" --utc "$utc" settle >>out 2>>log || exit
        # The map offers a few popups at a start, so the events' starts come over the next starts.
        printf '%s\n' "wait MainMapView 60" "close-map-popups" "settle" "print features" "quit" >again
        for _ in 1 2 3; do
          own "$preparation" --no-draw --mute --seed "$seed" --utc "$utc" again >started 2>>log || exit
          grep -q '^features=.*one-life-challenge:' started && grep -q '^features=.*treasure-hunt:' started && break
        done
      fi
      season data "$won" 5000 3 "$lives" 2>>log || exit 1
      if [[ -n $targeted ]]; then
        # A while on the map fetches the service's settings, which the game keeps for its next start.
        printf '%s\n' "wait MainMapView 60" "frames 600" "quit" >fetch
        own "$preparation" --no-draw --mute --seed "$seed" --utc "$utc" fetch >>out 2>>log || exit
      fi
      if ((online && won >= 8)); then
        rushRewardWon data 2>>log || exit 1
        # The one who has won 19 has the hunt's chest waiting, but climbs the heist on.
        eventsWon data "$( ((won == 19)) && echo hunt)" 2>>log || exit 1
      fi
    fi
    if [[ -n $signed ]] || ((${#legacy[@]})); then
      # The other one's progress, from a phone of their own, is further on. A legacy player who moves to their account
      # finds it taken.
      drive "$preparation" --data-dir other --no-draw --mute --seed "$seed" --utc "$utc" first >>out 2>>log || exit
      season other "$((won + 3))" 1000 1 2>>log || exit 1
      printf '%s\n' "wait MainMapView 60" "sign-in now Second Player" "quit" >second
      drive "$preparation" --data-dir other --no-draw --mute --seed "$seed" --utc "$utc" second >>out 2>>log || exit
    fi
    if [[ -n $signed ]]; then
      printf '%s\n' "wait MainMapView 60" "sign-in now Sample Player" "quit" >signed
      own "$preparation" --no-draw --mute --seed "$seed" --utc "$utc" signed >>out 2>>log || exit
    fi
    own "$limit" --size "$size" --seed "$seed" --utc "$utc" --end-utc end-utc --log error script \
      >out 2>log || exit
    # A player whose game closed to start again with the progress that they took starts it again and plays the rest,
    # on the clock where the game closed.
    local left=$actions closed launches=1
    while closed=$(grep '^monkey:' out | tail -n 1 | sed -n 's/.*(the game closed after \([0-9]*\), .*/\1/p') &&
      [[ -n $closed ]] && ((launches < 20)); do
      left=$((left - closed)) launches=$((launches + 1))
      printf '%s\n' "wait MainMapView 60" "monkey $left $seed" "quit" >rest
      echo "$restarted" >>log
      own "$limit" --size "$size" --seed "$seed" --utc "$(cat end-utc)" --end-utc end-utc \
        --log error rest >>out 2>>log || exit
    done
  )
  status=$?
  local trouble=''
  ((status != 124)) || trouble="as a launch of the game ran out of its time limit ($preparation s to prepare, $limit s to play)"
  if ((status == 0)) && errorsIn "$run/log" | grep -qavE "$caused"; then
    status=1 trouble="as the game logged an error: $(errorsIn "$run/log" | grep -avE "$caused" | head -n 1)"
  fi
  # Without its backend the game goes on as it does offline, so a backend that broke down, or whose sanitizers found
  # a fault at its end, fails the run: what the game met of it is unknown.
  local ending=''
  if [[ -n $backend ]]; then
    if kill "$backend" 2>/dev/null; then
      wait "$backend" || ending="the backend ended with status $?"
    else
      wait "$backend"
      ending="the backend ended by itself, with status $?, before the game did"
    fi
  fi
  local title="seed $seed ($size, $won won${lives:+, $lives lives}${signed:+, signed in}${named:+, $named}"
  title+=", $((SECONDS - start)) s)"
  if ((status == 0)) && [[ -z $ending ]]; then
    echo "$title: $(grep '^monkey:' "$run/out")"
  else
    echo "$title: FAILED$( ((status == 0)) || echo " with $status")${trouble:+, $trouble}${ending:+, as $ending}"
    ((status == 0)) || tail -n 30 "$run/log" | sed 's/^/  /'
    [[ -z $ending ]] || tail -n 30 "$run/backend.log" | sed 's/^/  backend: /'
  fi >"$run/report"
  [[ -z $ending ]] || ((status != 0)) || status=1
  return "$status"
}
export -f one errorsIn
# shellcheck disable=SC2090
export driver actions size folder online repository utc seasons caused restarted

seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'one {}'
status=$?
for seed in $(seq "$first" "$last"); do cat "$folder/$seed/report"; done

# Each closing line names the views seen, and those not seen, out of all the game's views.
views() { sed -n "s/^monkey: .*; views seen: [0-9]* of [0-9]*: \(.*\); not seen: \(.*\); levels: .*/\\$1/p" \
  "$folder"/*/out | tr ',' '\n' | sed 's/^ *//' | grep -v -x -e '' -e none | sort -u; }
seen=$(views 1)
all=$(sort -u <(views 1) <(views 2))
count() { grep -c . <<<"$1"; }
if [[ -n $all ]]; then
  echo "views seen by all runs: $(count "$seen") of $(count "$all"); not seen: $(comm -13 <(echo "$seen") \
    <(echo "$all") | paste -sd, | sed 's/,/, /g')"
  left=$(sed -n 's/^monkey: .*; not counted, as no control opens them: \(.*\)$/\1/p' "$folder"/*/out | head -n 1)
  [[ -z $left ]] || echo "views not counted, as no control of the game opens them: $left"
  (($(count "$seen") * 100 >= $(count "$all") * share)) || { echo "Fewer than $share % of the views were seen"; status=1; }
fi
exit $status
