#!/usr/bin/env bash
# kills.sh DRIVER [KILLS] [SEED] [online]: one player's life with KILLS crashes (VERBOSE=1 prints each launch), offline
# or against the stand-in backend with every live feature scheduled, whose clock moves on with the device's. The player has
# played the story and won the first levels, and owns coins and boosters. Each launch plays one thing at random (wins
# the ninth level or a won one again, at times with a rocket; loses one after buying moves; or quits one) and is
# killed at a random moment of it, unless the player runs out of moves where they meant to win. Between launches the
# clock moves on, so that lives come back.
#
# After each kill the store on disk is the last write of the game. The next launch must start, find the store sound,
# count itself from the count that the store held, and show the very level, stars, coins and boosters that it held,
# and no fewer lives. The life fails unless its launches changed the progress (the level or the stars), the coins, the
# lives and the boosters at least once each.
set -euo pipefail
driver=$(realpath "$1")
kills=${2:-10}
RANDOM=${3:-1}
online=${4:-}
# shellcheck source=tests/survival/player.sh
source "$(dirname "$0")/player.sh"
folder=$(mktemp -d)
backend=
trap '[[ -z $backend ]] || kill "$backend" 2>/dev/null; rm -rf "$folder"' EXIT
cd "$folder"

launch=0
fail() { echo "launch $launch: $*" >&2; tail -n 20 log >&2 || true; exit 1; }
utc() { date -u -d "2026-01-15 12:00:00 UTC + $1 minutes" '+%Y-%m-%d %H:%M:%S'; }
field() { sed -n "s/.*\\<$1=\\([^ ]*\\).*/\\1/p" <<<"$2"; }
[[ $online != online ]] || startBackend "$driver" "$folder" "$(utc 0)" || exit 1

# The first launch plays the story, and the player is then made one who has won the first eight levels.
# Online, the live features show their popups before the next level's start does.
toStart="wait LevelStartView"
[[ -z $backend ]] || toStart="close-popups-until LevelStartView 90"
printf '%s\n' "wait MainMapView" "story" "$toStart" "settle" "back" "settle" "quit" >script
"$driver" --data-dir data --no-draw --mute script >out 2>log || fail "the story was not played"
season data 8 1000 40 || fail "the player could not be made"

# The lines of one thing to play, from the start view of the next level that a start shows. The levels played are
# those whose tutorials the lines pass: the ninth, which is the next one at first, and those of the won ones whose
# dots the map shows beside the next one's.
playing() {
  # A subshell runs this, so it draws from a sequence of its own, lest its choices repeat the caller's next draws.
  RANDOM=$5
  local level=$1 lives=$2 coins=$3 rockets=$4 choice=${6:-$((RANDOM % 4))} replays=()
  ((lives > 0)) || { echo "frames 600"; return; }
  for played in 5 7 8 9; do ((played < level && played >= level - 4)) && replays+=("$played"); done
  local played=${replays[RANDOM % ${#replays[@]}]}
  if ((level == 9 && choice != 1)); then
    played=9
    echo "tap LevelStartView/Play"
  else
    printf '%s\n' "back" "settle" "tap-level $played" "wait LevelStartView" "settle"
    ((choice == 1 && rockets > 0)) && printf '%s\n' "tap LevelStartView/Rocket" "settle"
    echo "tap LevelStartView/Play"
  fi
  tutorialLines "$played"
  case $choice in
    # A win is stored as soon as it is won; Next only leads on.
    0 | 1) printf '%s\n' "play" "wait Next 60" "frames 120" "tap Next" "frames 240" ;;
    2)
      printf '%s\n' "play badly" "wait OutOfMovesView 60" "settle"
      ((coins >= 70)) && printf '%s\n' "tap OutOfMovesView/Buy" "settle" "play badly" "wait OutOfMovesView 60" "settle"
      printf '%s\n' "tap OutOfMovesView/GiveUp" "wait LevelFailedView" "settle"
      ;;
    3) printf '%s\n' "tap Pause" "wait PauseMenuView" "settle" "tap PauseMenuView/Quit" "wait MainMapView" "settle" ;;
  esac
}

stored=$(storedProgress data) || fail "the store holds no sound player"
first=$stored changed=() changes=0 minutes=0
killed=0 lost=0
for ((launch = 1; ; ++launch)); do
  isLast=$((killed == kills))
  step=$((RANDOM % 10 + 1))
  minutes=$((minutes + step))
  [[ -z $backend ]] || backendSkip $((step * 60)) || fail "the backend's clock did not move"
  read -r level coins lives rockets < <(
    echo "$(field level "$stored") $(field coins "$stored") $(field lives "$stored") \
      $(field boosters "$stored" | sed 's/.*BoosterRocket:\([0-9]*\).*/\1/')"
  )
  # The first launches play each kind of thing once, and are killed only once it has been written, so that even a short
  # life changes everything at least once.
  kind=$((launch <= 4 ? launch - 1 : -1))
  mapfile -t lines < <(playing "$level" "$lives" "$coins" "$rockets" "$RANDOM" "${kind#-1}")
  {
    # Eight won levels have started the piggy bank, whose tutorial the first launch meets first, and unlocked the
    # tournaments, whose notice comes next in place of the next level's start.
    if [[ -z $backend ]]; then
      ((launch > 1)) || printf '%s\n' "wait PiggyBankTutorialView 60" "settle" "close-popups" \
        "wait TournamentUnlockedView/Continue" "settle" "close-popups" "tap-level 9"
      # A player with no lives left starts on the map, with the offer of more, unless some have come back meanwhile.
      if ((lives > 0)); then printf '%s\n' "wait LevelStartView" "settle"; else printf '%s\n' "wait MainMapView" "settle"; fi
      printProgress
    else
      # What the live features hand out comes after the start, so the start is read as soon as the map is there.
      printf '%s\n' "wait MainMapView" "frames 1"
      printProgress
      if ((launch == 1)); then
        printf '%s\n' "close-popups-until TournamentUnlockedView/Continue 120" "settle" \
          "tap TournamentUnlockedView/Continue" "wait TournamentSelectView/Close" "settle" \
          "tap TournamentSelectView/Close" "wait MainMapView" "settle" "close-map-popups" "tap-level 9" "$toStart"
      elif ((lives > 0)); then
        # An event's popup at the start of a session ends the map's start-up, and the map then opens no level's start
        # by itself: the player taps the next level's dot.
        echo "start-level $level"
      else
        echo "close-map-popups"
      fi
      echo "settle"
    fi
    if ((isLast)); then
      at=${#lines[@]} frames=0
      printf '%s\n' "${lines[@]}" "quit"
    else
      # Half the kills come within two seconds of a line of the play, the others within the fifteen seconds after
      # all of it, in which the game writes what the play changed.
      if ((kind >= 0)); then
        at=${#lines[@]} frames=900
      elif ((RANDOM % 2)); then
        at=$((RANDOM % ${#lines[@]})) frames=$((RANDOM % 120))
      else
        at=${#lines[@]} frames=$((RANDOM % 900))
      fi
      printf '%s\n' "${lines[@]:0:at}" "frames $frames" "kill"
    fi
  } >script
  # In a shell of its own, whose report of the kill goes nowhere.
  status=$( ("$driver" --data-dir data --no-draw --mute --utc "$(utc "$minutes")" script >out 2>log; echo $?) 2>/dev/null)
  if ((status == 1)) && grep -q "in vain for Next" log && grep -q "OutOfMovesView" log; then
    # The sensible player ran out of moves, so there was no Next to tap, and the driver stopped there.
    lost=$((lost + 1))
  elif ((isLast)); then
    ((status == 0)) || fail "the last launch ended with $status"
  else
    ((status == 137)) || fail "the launch ended with $status before its kill"
    killed=$((killed + 1))
  fi

  started=$(printedProgress out | head -n 1)
  [[ -n $started ]] || fail "the game did not start"
  for name in level stars coins boosters; do
    [[ $(field $name "$started") == "$(field $name "$stored")" ]] ||
      fail "the start shows $name=$(field $name "$started"), but the store held $name=$(field $name "$stored")"
  done
  (($(field lives "$started") >= $(field lives "$stored"))) ||
    fail "the start shows $(field lives "$started") lives, but the store held $(field lives "$stored")"

  grep -qi 'damaged' log && fail "the store was found damaged"
  compgen -G 'data/store.db.damaged-*' >/dev/null && fail "the store was set aside"
  mkdir check
  copyStore data check
  [[ $(sqlite3 check/store.db 'PRAGMA integrity_check') == ok ]] || fail "the store fails its integrity check"
  # Each launch counts itself in the store as it starts, from the count that the launch before it wrote.
  runs=$(sqlite3 check/store.db "SELECT value FROM entries WHERE key = 'DriverRunCount'")
  ((runs == launch + 1)) || fail "the store counts $runs launches instead of $((launch + 1))"
  rm -rf check

  next=$(storedProgress data) || fail "the store holds no sound player after the kill"
  [[ $next == "$stored" ]] || changes=$((changes + 1))
  for name in level stars coins lives boosters; do
    [[ $(field $name "$next") == "$(field $name "$stored")" ]] || changed+=("$name")
  done
  [[ -n ${VERBOSE:-} ]] && echo "launch $launch (ended $status after $at of ${#lines[@]} lines and $frames frames): $started; stored $next"
  stored=$next
  ((isLast)) && break
done

hasChanged() { for name; do [[ " ${changed[*]} " == *" $name "* ]] && return 0; done; return 1; }
for names in "level stars" coins lives boosters; do
  # shellcheck disable=SC2086
  hasChanged $names || fail "no launch changed the $names, from '$first'"
done
counts=
for name in level stars coins lives boosters; do
  counts+="${counts:+, }$(printf '%s\n' "${changed[@]}" | grep -cx "$name") $name"
done
echo "survived $kills kills in $launch launches, $lost of which lost a level they meant to win; $changes launches" \
  "changed the stored player ($counts); the store went from '$first' to '$stored'"
