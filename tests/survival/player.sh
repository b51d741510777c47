# shellcheck shell=bash
# player.sh, sourced by the survival tests: plays levels through the driver and reads a player's progress straight
# from the store, as the next start must find it. Needs sqlite3, jq, openssl and md5sum.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
levelAssets=$here/../../assets/Levels
secret=${FIZZMERE_SHARED_GAME_SECRET:-$(jq -r .SHARED_GAME_SECRET "$here/../../settings.json")}
privateName=UserSettingsManagerLocalPrivateUserSettings
boosterNames=(BoosterRocket BoosterBomb BoosterMagic BoosterClearSingle BoosterClearHorizontal BoosterClearVertical
  BoosterClearRandom BoosterClear3Rows)

printProgress() { printf 'print %s\n' level stars coins lives boosters; }

# The printed progress of a driver's output, one line for each time it was printed.
printedProgress() {
  grep -E '^(level|stars|coins|lives|boosters)=' "$1" | paste -d' ' - - - - -
}

signature() { printf %s "$1$2" | openssl dgst -sha256 -hmac "$secret" | awk '{print $2}'; }
storeKey() { printf %s "$1" | md5sum | cut -c1-32; }

# The signed record NAME of the store FILE, without its signature; it fails when the signature does not match.
signedRecord() {
  local stored value
  stored=$(sqlite3 "$1" "SELECT value FROM entries WHERE key = '$(storeKey "$2")'") || return 1
  ((${#stored} >= 64)) || return 1
  value=${stored:0:${#stored}-64}
  [[ $(signature "$value" "$2") == "${stored: -64}" ]] || return 1
  printf '%s' "$value"
}

# Copies the store of the data folder FROM to the folder TO: its file, with the log of its last writes or the journal
# of a write that was cut off beside it.
copyStore() {
  local suffix
  for suffix in '' -journal -wal; do
    [[ -f $1/store.db$suffix ]] && cp "$1/store.db$suffix" "$2/store.db$suffix"
  done
  return 0
}

# The progress that the data folder's store holds on disk, as the driver prints it. Lives are the stored lives, which a
# start may raise by those that came back meanwhile. The store is read from a copy, so that a write that was cut off is
# rolled back there as the game would, and the game's own folder stays as the kill left it.
storedProgress() {
  local copy record
  copy=$(mktemp -d)
  copyStore "$1" "$copy"
  record=$(signedRecord "$copy/store.db" "$privateName")
  local status=$?
  rm -rf "$copy"
  ((status == 0)) || return 1
  jq -r --argjson names "$(printf '%s\n' "${boosterNames[@]}" | jq -R . | jq -s .)" '
    (.in.it // {}) as $items
    | "level=\((.le.map // -1) + 2) stars="
      + (.le.levels // {} | to_entries | map(select(.value.stars > 0) | [(.key | tonumber) + 1, .value.stars])
         | sort | map("\(.[0]):\(.[1])") | join(","))
      + " coins=\($items.Coin // 0) lives=\($items.Life // 0) boosters="
      + ($names | map("\(.):\($items[.] // 0)") | join(","))' <<<"$record"
}

# Rewrites the player's record of a data folder by the jq FILTER, with the further jq ARGUMENTS, signed as the game
# signs it. The game must have started on the folder once, and must not be running.
amend() {
  local folder=$1 filter=$2 record value
  shift 2
  record=$(signedRecord "$folder/store.db" "$privateName") || { echo "the store holds no sound player" >&2; return 1; }
  value=$(jq -c "$@" "$filter" <<<"$record") || return 1
  sqlite3 "$folder/store.db" "UPDATE entries SET value = '${value//\'/\'\'}$(signature "$value" "$privateName")'
    WHERE key = '$(storeKey "$privateName")'"
}

# Writes the signed record NAME of a data folder's store as the game signs it, with the text VALUE.
signedWrite() {
  sqlite3 "$1/store.db" "INSERT OR REPLACE INTO entries (key, value)
    VALUES ('$(storeKey "$2")', '${3//\'/\'\'}$(signature "$3" "$2")')"
}

# Leaves on the player of a data folder the Facebook account EXTERNALID and the backend's user USERID of it, with the
# SECRET that signs its requests, as an older version of the game left them (not encrypted) for a player who had signed
# in with Facebook, which this one no longer offers. The game must have started on the folder once, and must not be
# running.
leaveAFacebookUser() {
  local folder=$1 externalId=$2 userId=$3 authSecret=$4
  signedWrite "$folder" FacebookSyncronizationPersistedStateKey \
    "{\"cachedMe\": {\"id\": \"$externalId\", \"name\": \"Sample Player\"}, \"cachedFriends\": []}" &&
    signedWrite "$folder" UserAccountsGeneralPersistedState \
      "{\"cloudUser\": {\"_id\": \"$userId\", \"externalId\": \"$externalId\", \"accountType\": \"facebook\",
        \"authSecret\": \"$authSecret\"}}"
}

# Makes the player of a data folder one who has won the first WON levels with a star each and owns COINS coins and AMOUNT of every
# booster, and LIVES lives when given, by rewriting the record that holds them.
season() {
  local folder=$1 won=$2 coins=$3 amount=$4 lives=${5:-}
  # shellcheck disable=SC2016
  amend "$folder" '
    .le.levels = ([range(0; $won)] | map({key: tostring, value: {stars: 1, points: 1}}) | from_entries)
    | .le.map = $won - 1
    | .in.it.Coin = $coins
    | .in.it += ($names | map({key: ., value: $amount}) | from_entries)
    | if $lives == "" then . else .in.it.Life = ($lives | tonumber) end' \
    --argjson won "$won" --argjson coins "$coins" --argjson amount "$amount" --arg lives "$lives" \
    --argjson names "$(printf '%s\n' "${boosterNames[@]}" | jq -R . | jq -s .)"
}

# Makes the level rush that the player of a data folder runs one whose first reward they have won and not yet
# collected, as when the game closed on the level that won it: the rush started two levels before the one they stand
# on. It leaves a player who runs no rush as they are.
rushRewardWon() {
  # shellcheck disable=SC2016
  amend "$1" '(.le.map + 1) as $at
    | (.. | objects | select(.cdt? == "Fizzmere.LevelRushInstanceCustomData") | .ficd)
      |= (.sl = $at - 2 | .rl = 2 | .lrc = -1)'
}

# Makes the Wafer Heist and the treasure hunt that the player of a data folder takes part in ones whose every level
# they have won, as when the game closed on the level that won the last: the heist's reward and the hunt's chest wait
# on their maps. It leaves a player who takes part in neither as they are. With a second word "hunt" it leaves the
# heist as it was, for the player to climb on.
eventsWon() {
  local heist hunt climbs=${2:-}
  # Every climb of the heist has as many levels, as has every group of the hunt before its chest.
  heist=$(jq '[.levelStubs[][1].levelCount] | unique | if length == 1 then .[0] else error("climbs differ") end' \
    "$levelAssets/../LevelDatabases/OneLifeChallengeleveldatabase.asset") || return 1
  hunt=$(cat "$levelAssets"/TreasureHuntTier*Group*.asset | jq -s '
    map(.levelStubs | map(.[0]) | index("RewardLevelMetaData")) | unique
    | if length == 1 then .[0] else error("groups differ") end') || return 1
  # shellcheck disable=SC2016
  amend "$1" '
    (.. | objects | select($climbs != "hunt" and .cdt? == "Fizzmere.OneLifeChallengeInstanceCustomData") | .ficd)
      |= (.pr = $heist - 1 | .rv = (.rv // 0) + 1 | .c = false | .ip = true)
    | (.. | objects | select(.cdt? == "Fizzmere.TreasureHuntInstanceCustomData") | .ficd)
      |= (.progress = $hunt - 1 | .c = false | .ip = true)' --argjson heist "$heist" --argjson hunt "$hunt" \
    --arg climbs "$climbs"
}

# The lines that pass the tutorial of level NUMBER, which it shows whenever it is played. Steps that ask for a booster
# are not passed.
tutorialLines() {
  local last="0 0" first=1 type x y
  while read -r type x y; do
    echo "wait TutorialStepView 30"
    if [[ -n $first ]]; then echo "frames 330"; else echo "frames 150"; fi
    first=
    case $type in
      TapCluster) echo "tap-cell $x $y"; last="$x $y" ;;
      TapPowerPiece) echo "tap-cell $last" ;;
      *) echo "tap TutorialStepView/DismissArea" ;;
    esac
  done < <(jq -r '.tutorial.steps[]?
    | [.dismissType, ((.fingerLocation // .activeCells[0] // [0, 0]) | map(tostring) | join(" "))]
    | join(" ")' "$levelAssets/Level$(printf %02d "$1").asset")
  echo "frames 150"
}

# Starts the stand-in backend that lies beside DRIVER, with the sample schedule of every live feature and its clock at
# UTC, in FOLDER, and points the driver's launches at it. The caller stops it by the pid in $backend.
startBackend() {
  local driver=$1 folder=$2 utc=$3
  "$(dirname "$driver")/fizzmere-backend" --configuration "$here/../../assets/Configuration/configuration" \
    --schedule "$here/../../tools/backend/schedule.json" --utc "$utc" >"$folder/backend.out" 2>"$folder/backend.log" &
  backend=$!
  for _ in $(seq 100); do
    grep -qs '^export FIZZMERE_CERTIFICATE_AUTHORITY' "$folder/backend.out" && break
    kill -0 "$backend" 2>/dev/null || break
    sleep 0.1
  done
  grep -qs '^export FIZZMERE_CERTIFICATE_AUTHORITY' "$folder/backend.out" || { echo "the backend did not start" >&2; return 1; }
  eval "$(grep '^export ' "$folder/backend.out")"
}

# Moves the backend's clock on by SECONDS, as the device's moves between launches.
backendSkip() {
  curl -sf --cacert "$FIZZMERE_CERTIFICATE_AUTHORITY" -H 'Content-Type: application/json' \
    -d "{\"seconds\":$1}" "$FIZZMERE_STAND_IN_CLOCK_URL" >/dev/null
}
