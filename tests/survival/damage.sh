#!/usr/bin/env bash
# damage.sh DRIVER [live]: damages each file of a data folder played against the stand-in backend in turn (truncated, bytes
# flipped, read-only, disk full), and each record of its store (a byte flipped, and cut off but signed anew): the live
# features' states, the store's purchases, crash reports, notifications and the rest. The game must still reach the
# map, say in its log what is wrong wherever something was lost, and keep the progress that lives in the files and
# records left intact. The player has left a purchase for the store to charge later. With "live" the player has also
# joined a tournament, the star tournament and the events of the backend's schedule, written to support, crashed with a
# report left to send, been opened by a push and restored the backup that support offered.
set -uo pipefail
driver=$(realpath "$1")
live=${2:-}
# shellcheck source=tests/survival/player.sh
source "$(dirname "$0")/player.sh"
folder=$(mktemp -d)
cleanup() {
  chattr -R -i "$folder" 2>/dev/null
  mountpoint -q "$folder/full" && umount "$folder/full"
  rm -rf "$folder"
}
trap cleanup EXIT
cd "$folder" || exit 1
failures=0
repository=$(realpath "$here/../..")
backend=
trap '[[ -z $backend ]] || kill "$backend" 2>/dev/null; cleanup' EXIT

values() { printedProgress "$1" | head -n 1; }
# The damaged folders are played offline, ten minutes after the live player's launches, while the live features that
# it joined still run, so that the game reads their records as it starts; the star tournament's record is read once
# the player asks for their place in it, as its standings do.
play() {
  { echo "wait MainMapView"; printProgress; echo "print rank star-tournament"; echo "frames $((30 * $2))"
    echo "background"; echo "foreground"; echo "quit"; } >script
  "$driver" --data-dir "$1" --no-draw --mute --utc "$later" script >out 2>log
}
fail() { echo "FAIL $*" >&2; tail -n 10 log >&2; failures=$((failures + 1)); }
said() { grep -E 'is damaged|are damaged|was cut off|[Cc]annot' log | head -n 1 | cut -c1-200; }

# A player of the live features, who has played against the stand-in backend and bought a coin pack, so that the
# records of the features, the store, support, crash reports and notifications exist; then, offline, one who has won a
# few levels and owns coins and boosters, so that lost progress shows.
utc="2026-01-15 12:00:00" later="2026-01-15 12:10:00"
(
  # Live, the backend refuses the crash's attachment, so that its report stays on the device.
  "$(dirname "$driver")/fizzmere-backend" --configuration "$repository/assets/Configuration/configuration" --utc "$utc" \
    --schedule "$repository/tools/backend/schedule.json" ${live:+--refuse-crash-attachments 1000} \
    >backend.out 2>backend.log &
  echo $! >backend.pid
  wait
) &
for _ in $(seq 100); do
  grep -qs '^export FIZZMERE_CERTIFICATE_AUTHORITY' backend.out && break
  sleep 0.1
done
backend=$(cat backend.pid)
grep -qs '^export FIZZMERE_CERTIFICATE_AUTHORITY' backend.out || { echo "The backend did not start" >&2; exit 1; }
# The player also leaves a second pack for the store to charge later, so that the purchases that wait hold one.
printf '%s\n' "wait MainMapView" "story" "close-popups-until LevelStartView 60" "settle" "back" "settle" "close-popups" \
  "settle" "tap CurrencyOverlay/Coins" "wait ShopView" "settle" "tap ShopItemCoinPack1/Buy" "frames 240" "settle" \
  "close-popups" "settle" "store answer defer" "tap ShopItemCoinPack2/Buy" "frames 240" "settle" "close-popups" \
  "settle" "frames 300" "quit" >script
(
  eval "$(grep '^export ' backend.out)"
  "$driver" --data-dir base --no-draw --mute --utc "$utc" script >out 2>log
) || { echo "the story was not played online" >&2; cat log >&2; exit 1; }
# Online launches of the live player, each from where the one before it ended.
online() {
  local name=$1
  shift
  (
    eval "$(grep '^export ' backend.out)"
    "$driver" --data-dir base --no-draw --mute --utc "$utc" "$@" script >out 2>log
  )
  local status=$?
  [[ $name == crash && $status == 1 ]] || ((status == 0)) || { echo "the live player's $name failed" >&2; cat log >&2; exit 1; }
}
if [[ -n $live ]]; then
  # Past the ninth level the tournaments open: the player joins Bronze with one of the tickets that come with them.
  season base 9 1000 3 || exit 1
  printf '%s\n' "wait MainMapView" "close-popups-until TournamentUnlockedView/Continue 120" "settle" \
    "tap TournamentUnlockedView/Continue" "wait TournamentSelectView 60" "settle" "tap RankBronze/Join/Button" \
    "wait TournamentTutorialView" "settle" "tap TournamentTutorialView/Next" "frames 30" "tap TournamentTutorialView/Next" \
    "frames 30" "tap TournamentTutorialView/Next" "frames 120" "settle" "print tournament" "print features" "quit" >script
  online tournament
  # The map offers one live feature's start at each launch: the treasure hunt, then the Wafer Heist, whose states the
  # player's record then holds.
  printf '%s\n' "wait MainMapView" "close-map-popups" "settle" "quit" >script
  online hunt
  online heist
  # A message to support from the settings' help, with the name it asks for.
  printf '%s\n' "wait MainMapView" "close-popups-until LevelStartView 60" "settle" "back" "settle" \
    "tap MainMapButtonsView/Settings" "wait SettingsView" "settle" "tap SettingsView/Help" "wait ConversationView 30" "settle" \
    "frames 120" "settle" "tap ConversationView/Reply" "type Where are my tickets?" "wait UserInformationInputView 30" "settle" \
    "tap UserInformationInputView/Name" "type Tabby" "settle" "frames 300" "settle" "quit" >script
  online support
  printf '%s\n' "frames 240" "settle" "crash script" >script
  online crash
  printf '%s\n' "frames 120" "tap-push Gift Open-it origin=support" "frames 60" "print notifications" "quit" >script
  online push --notification returnToGame
  cat out
  # Support's answer to the message offered back the backup that the device had sent, and the player restores it: the
  # game closes, and tells support so at its next start, which is offline from here on, so that the record stays.
  printf '%s\n' "wait MainMapView" "close-popups-until LevelStartView 60" "settle" "back" "settle" \
    "tap MainMapButtonsView/Settings" "wait SettingsView" "settle" "tap SettingsView/Help" "wait ConversationView 30" \
    "settle" "frames 120" "settle" "tap ConversationView/Backup" "wait BackupDialogueView" "settle" \
    "tap BackupDialogueView/Apply" "wait BackupRestoreResultView" "settle" "tap BackupRestoreResultView/Ok" "frames 60" >script
  online backup
  [[ -n $(signedRecord base/store.db UserSupportBackupRestoreStatus) ]] ||
    { echo "the restored backup left no record of its restoring" >&2; exit 1; }
fi
[[ $(jq '[.transactions[] | select(.state == "awaiting")] | length' base/store-account/transactions.json) == 1 ]] ||
  { echo "the store holds no purchase that waits" >&2; exit 1; }
kill "$backend" && backend=
season base 6 777 3 || exit 1
play base 1 || { echo "the first launch failed" >&2; cat log >&2; exit 1; }
play base 2 || { echo "the second launch failed" >&2; cat log >&2; exit 1; }
kept=$(values out)
# Every kind of record that the game keeps must be there before it is damaged, so that a kind that stopped being written
# is missed here rather than passed over below. The signed records by the names that the game writes them under, each
# domain and key joined: the live features' states, the store's pending and taken purchases, and the notifications.
kinds=(FeatureManagerFeatureMetaData FeatureManagerReceivedFeatureEvents
  VelmoraModules.PurchasingPendingIAPPurchasesV2 VelmoraModules.InAppPurchase.DataCurrentActivePurchases
  LocalNotificationsNotifications LocalNotificationsAndroidIds LocalNotificationsEnabled)
# Online also the features' last availability, the states of the tournament, the star tournament and the level dash,
# support's user and the restored backup, and the crash that is left to send.
[[ -n $live ]] && kinds+=(FeatureAvailabilityModelPersistedState TournamentCloudManagerState StarTournamentNetworkState
  LevelDashManager:LocalPersistableState UserSupport_User UserSupportBackupRestoreStatus EmbraceCrashRepository)
for kind in "${kinds[@]}"; do
  [[ -n $(signedRecord base/store.db "$kind") ]] || { echo "the player's store holds no sound record $kind" >&2; exit 1; }
done
# The store's book, and online the crash's report and the attachment that the backend refused.
shapes=(store-account/transactions.json)
[[ -n $live ]] && shapes+=(crash-reports/session.json 'files/CrashAttachments/*.json')
for shape in "${shapes[@]}"; do
  compgen -G "base/$shape" >/dev/null || { echo "the player's folder holds no $shape" >&2; exit 1; }
done
# Online the map events that the player takes part in keep their states in the player's own record, by their types.
events=()
[[ -n $live ]] && events=(Fizzmere.LevelRushInstanceCustomData Fizzmere.TreasureHuntInstanceCustomData
  Fizzmere.OneLifeChallengeInstanceCustomData)
for event in "${events[@]}"; do
  signedRecord base/store.db "$privateName" | jq -e --arg type "$event" 'any(.. | objects; .cdt? == $type)' >/dev/null ||
    { echo "the player's record holds no state of $event" >&2; exit 1; }
done
mapfile -t files < <(cd base && find . -type f | sed 's|^\./||' | sort)
echo "files: ${files[*]}; progress: $kept"
# A launch killed on the map leaves its last writes in the log beside the store's file, which are damaged in turn too.
cp -a base logged
printf '%s\n' "wait MainMapView" "frames 120" "kill" >script
"$driver" --data-dir logged --no-draw --mute --utc "$later" script >out 2>log
[[ -s logged/store.db-wal ]] || { echo "the killed launch left no log beside the store" >&2; cat log >&2; exit 1; }

truncated() { truncate -s $(($(stat -c %s "$1") / 2)) "$1"; }
flipped() {
  local size offset
  size=$(stat -c %s "$1")
  for offset in $((size / 3)) $((size / 2)) $((size - 1)); do
    printf '\xff' | dd of="$1" bs=1 seek="$offset" conv=notrunc status=none
  done
}
readonly_() { chattr +i "$1" 2>/dev/null; }

# Each file in turn, side by side, each case in a folder of its own.
damageFile() {
  local file=$1 damage=$2 from=${3:-base} case=${3:+$3 }$1:${2%_} status started failures=0
  rm -rf data && cp -a "../$from" data
  if [[ $damage != readonly_ && ! -s data/$file ]]; then
    echo "SKIP $case: the file is empty"
    return
  fi
  if ! $damage "data/$file"; then
    echo "SKIP $case: this filesystem cannot make a file read-only for root"
    return
  fi
  play data 3
  status=$?
  chattr -i "data/$file" 2>/dev/null
  started=$(values out)
  if [[ -z $started ]]; then
    fail "$case: the game did not reach the map (exit $status)"
    return
  fi
  if [[ $damage != readonly_ && $file != cache/* && ($file != store.db || $started != "$kept") ]]; then
    # A flipped byte in the store may fall where nothing reads it; anywhere else the damage costs something. A
    # download in the cache is read only when what it shows is shown, and is then said to be damaged and fetched again.
    [[ -n $(said) ]] || fail "$case: the game said nothing of the damage"
  fi
  if [[ $file == store.db && $damage != readonly_ ]]; then
    # The store itself is the progress; a damaged one is set aside, or read where it is still sound.
    compgen -G 'data/store.db.damaged-*' >/dev/null || [[ $started == "$kept" ]] || grep -q "is damaged" log ||
      fail "$case: the progress is '$started' instead of '$kept', without a word"
  elif [[ $started != "$kept" ]]; then
    fail "$case: the progress is '$started' instead of '$kept'"
  fi
  if [[ $damage == readonly_ && $file == store.db* ]] && ! grep -qi "cannot" log; then
    fail "$case: the game did not say that it cannot write the store"
  fi
  # A run whose last write of the store fails ends as a failure, after it has said why.
  ((status == 0)) || [[ $file == store.db* && $damage == readonly_ ]] ||
    fail "$case: the game ended with $status"
  ((failures == 0)) && echo "ok $case (exit $status): $(said)"
}
index=0
for file in "${files[@]}"; do
  for damage in truncated flipped readonly_; do
    while (($(jobs -rp | wc -l) >= ${JOBS:-4})); do wait -n; done
    index=$((index + 1))
    mkdir "f-$index"
    (cd "f-$index" && damageFile "$file" "$damage" >../"f-$index.out" 2>&1) &
  done
done
# The index beside the log holds nothing of its own: the store makes it anew from the log.
for file in store.db store.db-wal; do
  for damage in truncated flipped readonly_; do
    while (($(jobs -rp | wc -l) >= ${JOBS:-4})); do wait -n; done
    index=$((index + 1))
    mkdir "f-$index"
    (cd "f-$index" && damageFile "$file" "$damage" logged >../"f-$index.out" 2>&1) &
  done
done
wait
for ((case = 1; case <= index; ++case)); do cat "f-$case.out"; done
failures=$((failures + $(cat f-*.out | grep -c '^FAIL')))

# One byte inside the signed record of the player's progress: the store reads as sound, the record does not. The game
# says so and starts that record afresh, and keeps the records around it.
rm -rf data && cp -a base data
offset=$(grep -obaF '"Coin":' data/store.db | head -n 1 | cut -d: -f1)
printf '9' | dd of=data/store.db bs=1 seek=$((offset + 7)) conv=notrunc status=none
play data 3
status=$?
grep -q "UserSettingsManagerLocalPrivateUserSettings is damaged" log ||
  fail "record: the game did not say that the player's record is damaged"
runs=$(sqlite3 data/store.db "SELECT value FROM entries WHERE key = 'DriverRunCount'")
before=$(sqlite3 base/store.db "SELECT value FROM entries WHERE key = 'DriverRunCount'")
((runs == before + 1)) || fail "record: the store counts $runs launches instead of $((before + 1))"
signedRecord data/store.db UserSettingsManagerLocalPublicUserSettings >/dev/null ||
  fail "record: the public half of the player's settings was lost with the private one"
echo "ok record (exit $status): $(said)"

# Each signed record of the store: a byte flipped in its middle, which its signature catches, and a JSON value cut off
# but signed anew, which its reader must catch. The record that holds the player's progress is the one case above. The
# cases run side by side, each in a folder of its own.
stored() { sqlite3 "$1" "SELECT value FROM entries WHERE key = '$2'"; }
damageRecord() {
  local key=$1 status name case value failures=0
  rm -rf data && cp -a ../base data
  sqlite3 data/store.db "UPDATE entries SET value = substr(value, 1, length(value) / 2 - 1)
    || CASE substr(value, length(value) / 2, 1) WHEN 'x' THEN 'y' ELSE 'x' END || substr(value, length(value) / 2 + 1)
    WHERE key = '$key'"
  play data 3
  status=$?
  name=$(sed -n 's/.*The saved record \([^ ]*\) is damaged.*/\1/p' log | head -n 1)
  case="record $key${name:+ ($name)}"
  [[ -n $(values out) ]] || { fail "$case, flipped: the game did not reach the map (exit $status)"; return; }
  ((status == 0)) || fail "$case, flipped: the game ended with $status"
  [[ $(values out) == "$kept" ]] || fail "$case, flipped: the progress is '$(values out)' instead of '$kept'"
  # A record that the start never reads is only damaged on disk.
  [[ -n $(said) || $(stored data/store.db "$key") != "$(stored ../base/store.db "$key")" ]] ||
    fail "$case, flipped: the game said nothing of the damage, and kept it"
  ((failures == 0)) && echo "ok $case, flipped (exit $status): $(said)"

  # Signed anew, the cut-off value passes the signature and meets the record's reader.
  [[ -n $name && $(storeKey "$name") == "$key" ]] || return
  value=$(signedRecord ../base/store.db "$name") || return
  [[ $value == [\{\[]* ]] || return
  rm -rf data && cp -a ../base data
  value=${value:0:${#value}/2}
  sqlite3 data/store.db "UPDATE entries SET value = '${value//\'/\'\'}$(signature "$value" "$name")' WHERE key = '$key'"
  play data 3
  status=$?
  [[ -n $(values out) ]] || { fail "$case, cut off: the game did not reach the map (exit $status)"; return; }
  ((status == 0)) || fail "$case, cut off: the game ended with $status"
  [[ $(values out) == "$kept" ]] || fail "$case, cut off: the progress is '$(values out)' instead of '$kept'"
  grep -qE 'cannot be read|is damaged|is lost|defaults' log || [[ $(stored data/store.db "$key") != "$(stored ../base/store.db "$key")" ]] ||
    fail "$case, cut off: the game said nothing of the damage, and kept it"
  ((failures == 0)) && echo "ok $case, cut off (exit $status): $(grep -m1 -E 'cannot be read|is damaged|is lost|defaults|[Cc]annot' log | cut -c1-200)"
}
mapfile -t keys < <(sqlite3 base/store.db "SELECT key FROM entries WHERE length(value) > 64 AND key != '$(storeKey "$privateName")'
  AND lower(substr(value, -64)) GLOB '$(printf '[0-9a-f]%.0s' {1..64})' ORDER BY key")
for key in "${keys[@]}"; do
  while (($(jobs -rp | wc -l) >= ${JOBS:-4})); do wait -n; done
  mkdir "r-$key"
  (cd "r-$key" && damageRecord "$key" >../"r-$key.out" 2>&1) &
done
wait
cat r-*.out
failures=$((failures + $(cat r-*.out | grep -c '^FAIL')))

# A full disk: the data folder sits on a small filesystem that is then filled up.
mkdir full
if mount -t tmpfs -o size=4m tmpfs full 2>/dev/null; then
  cp -a base/. full/
  dd if=/dev/zero of=full/filler bs=4k status=none 2>/dev/null
  play full 3
  status=$?
  started=$(values out)
  if [[ -z $started ]]; then
    fail "full disk: the game did not reach the map (exit $status)"
  elif [[ $started != "$kept" ]]; then
    fail "full disk: the progress is '$started' instead of '$kept'"
  else
    grep -qiE 'space|full' log || fail "full disk: the game did not say that the disk is full"
    said=$(grep -iE 'space|full' log | head -n 1 | cut -c1-160)
    rm full/filler
    play full 4 || fail "full disk: the game did not start once there was room again"
    [[ $(values out) == "$kept" ]] || fail "full disk: the progress is '$(values out)' once there was room again"
    echo "ok full disk (exit $status): $said"
  fi
else
  echo "SKIP full disk: cannot mount a small filesystem here"
fi

((failures == 0)) || { echo "$failures damaged cases failed" >&2; exit 1; }
echo "every damaged file was survived"
